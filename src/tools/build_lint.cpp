/*
 * Lints a built game. LoadScripts reads every listed script's compiled file, Records splits each
 * into line-tagged records, and CheckRecord checks the records that hold expressions or name
 * scripts, labels or assets, adding warnings against the script's source path. Checking a script
 * jump also records its target in the calling script. That lets the reach pass walk from the fixed
 * root scripts, and from names written in _VIEW and SELTREE, to every script they lead to. Every
 * script is loaded before any is checked, because label checks look inside the target script.
 */
#include "tools/build_lint.h"

#include <algorithm>
#include <set>

#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "script/compiled_script.h"
#include "tools/lint_assets.h"

namespace vesk {
namespace fs = std::filesystem;
namespace {

// Scripts the engine loads by their own names: start, title, and every definition script.
constexpr const char* kRootScripts[] = {"_START",   "STITLE",  "_DEF",   "_SPRSET", "_BGSET",
                                        "_SYS_MES", "_SYSTEM", "_VIEW",  "_MANPU",  "_OBJECT",
                                        "SELTREE",  "_MAP",    "MAPCTRL"};

// Definition scripts whose lines name scenario scripts (replayed scenes, flow-chart nodes).
constexpr const char* kScriptListingDefinitions[] = {"_VIEW", "SELTREE"};

// body points into the CompiledScript's code and is only valid while that script lives.
struct Record {
  int line;
  uint8_t opcode;
  const uint8_t* body;  // after the opcode
  size_t size;
};

// labels holds the label names upper-cased, for the comparisons in HasLabel. targets is filled
// only by CheckScriptTarget, and only with names found in the list.
struct LoadedScript {
  CompiledScript code;
  std::set<std::string> targets;  // scripts it names by JMP, CHAIN, CALL or CALL2
  std::vector<std::string> labels;
};

// State shared by all checks. list and assets are references and must outlive the Lint. Index i of
// scripts is the script at index i of list.
struct Lint {
  const ScriptNameList& list;
  LintAssets& assets;
  std::vector<LoadedScript> scripts;  // parallel to list; empty code when not compiled
  std::vector<LintWarning> out;
};

std::vector<Record> Records(const CompiledScript& s) {
  std::vector<Record> out;
  const auto& c = s.code;
  for (size_t at = 0; at + 4 <= c.size();) {
    const size_t length = c[at + 2];
    if (length == 0 || at + 3 + length > c.size()) break;
    out.push_back({c[at] | (c[at + 1] << 8), c[at + 3], &c[at + 4], length - 1});
    at += 3 + length;
  }
  return out;
}

// The string whose index sits at `offset` of the body; empty when absent.
std::string StringAt(const CompiledScript& s, const Record& r, size_t offset) {
  // The index is two little-endian body bytes. A body too short for them, or an index past the
  // string table, gives an empty string.
  if (offset + 2 > r.size) return {};
  const size_t index = r.body[offset] | (r.body[offset + 1] << 8);
  return index < s.strings.size() ? s.strings[index] : std::string();
}

// The expression starting at `offset`, up to and including its end token.
std::vector<uint8_t> ExpressionAt(const Record& r, size_t offset) {
  // The copy runs from offset to the end of the body.
  if (offset >= r.size) return {};
  return std::vector<uint8_t>(r.body + offset, r.body + r.size);
}

void Warn(Lint& l, size_t script, int line, std::string text) {
  // Records count lines from 0; warnings count from 1.
  l.out.push_back({l.list.paths[script], line + 1, std::move(text)});
}

std::string Utf8(std::string_view sjis) {
  return SjisToUtf8(sjis);
}

// The comparison is exact, so callers pass upper-cased labels to match the upper-cased label list.
bool HasLabel(const LoadedScript& s, const std::string& label) {
  for (const std::string& l : s.labels) {
    if (l == label) return true;
  }
  return false;
}

// "NAME" or "NAME:LABEL" of JMP, CHAIN, CALL and CALL2.
void CheckScriptTarget(Lint& l, size_t script, const Record& r, const std::string& text) {
  // The name is everything before the first colon, or the whole text without one, upper-cased like
  // the labels. For example, "a01:start" gives script "A01" and label "START". An unknown script
  // gets a warning and is not recorded as a target. A label is checked only when there is a colon
  // and the target has compiled code, since an uncompiled target has no labels.
  const std::string upper = UpperShiftJis(text);
  const size_t colon = upper.find(':');
  const std::string name = upper.substr(0, colon);
  const int target = FindScript(l.list, name);
  if (target < 0) {
    Warn(l, script, r.line, "script " + Utf8(name) + " is not among the game's scripts");
    return;
  }
  l.scripts[script].targets.insert(name);
  const LoadedScript& t = l.scripts[size_t(target)];
  if (colon == std::string::npos || t.code.code.empty()) return;
  const std::string label = upper.substr(colon + 1);
  if (!HasLabel(t, label)) {
    Warn(l, script, r.line, "label " + Utf8(label) + " is not defined in " + Utf8(name));
  }
}

// With stmt true the expression is checked as an assignment; otherwise it is checked as a
// condition.
void CheckExpressionRecord(Lint& l, size_t script, const Record& r, size_t offset, bool stmt) {
  const std::string problem = CheckExpression(ExpressionAt(r, offset), stmt);
  if (!problem.empty()) Warn(l, script, r.line, problem);
}

// The string arguments of one record that name something the game must hold.
void CheckRecord(Lint& l, size_t script, const Record& r) {
  // Each case reads its string index at a fixed body offset, mostly 0 or 1; opcodes not listed are
  // not checked. When the index is absent, name returns an empty string, and that empty string is
  // what the asset checks receive.
  const CompiledScript& s = l.scripts[script].code;
  auto name = [&](size_t offset) { return StringAt(s, r, offset); };
  auto warn = [&](const std::string& problem) {
    if (!problem.empty()) Warn(l, script, r.line, problem);
  };
  switch (r.opcode) {
    case 6:
      return CheckExpressionRecord(l, script, r, 0, true);
    case 29:
    case 41:
      return CheckExpressionRecord(l, script, r, 0, false);
    case 26:
      return CheckScriptTarget(l, script, r, name(1));
    case 27:
    case 108:
      return CheckScriptTarget(l, script, r, name(0));
    case 28:
      // The lookup uses the upper-cased name; the warning shows the name as written.
      if (!HasLabel(l.scripts[script], UpperShiftJis(name(0)))) {
        warn("label " + Utf8(name(0)) + " is not defined in this script");
      }
      return;
    case 16:
    case 17:
    case 56:
    case 59:
    case 71:
    case 87:
      return warn(l.assets.CheckPicture(name(1)));
    case 75:
      return warn(l.assets.CheckPicture(name(0)));
    case 18:
      // body[1] is the count of picture names, stored from offset 2 at two-byte steps. A count of
      // 2 checks offsets 2 and 4.
      for (size_t i = 0; r.size > 1 && i < r.body[1]; ++i)
        warn(l.assets.CheckPicture(name(2 + 2 * i)));
      return;
    case 20:
      return warn(l.assets.CheckVoice(name(0)));
    case 21:
    case 22:
    case 100:
    case 101:
      return warn(l.assets.CheckEffect(name(0)));
    case 65:
      return warn(l.assets.CheckAnimation(name(0)));
    case 105:
      return warn(l.assets.CheckSequence(name(0)));
  }
}

void LoadScripts(Lint& l) {
  // One entry is added per listed name, in order, so the indexes match the list. When the compiled
  // file cannot be read or parsed, the code is reset to an empty CompiledScript in case it was
  // partly filled. Such a script then has no records and no labels.
  for (size_t i = 0; i < l.list.names.size(); ++i) {
    LoadedScript& s = l.scripts.emplace_back();
    std::vector<uint8_t> bytes;
    std::string error;
    if (!ReadWholeFile(CompiledPathFor(l.list.paths[i]), bytes) ||
        !ReadCompiledScript(bytes, s.code, error)) {
      s.code = CompiledScript{};
      continue;
    }
    for (const std::string& label : s.code.labelNames) s.labels.push_back(UpperShiftJis(label));
  }
}

// Every script reached from the roots through the targets its reached scripts name.
std::set<std::string> ReachedScripts(const Lint& l) {
  // The worklist starts with the roots. Then every string of each listing definition is split at
  // ',', ':' and '.', and each piece is added: "A01,B02:X" adds "A01", "B02" and "X". Pieces that
  // name no script are dropped when they are popped. The insert into reached stops revisits, so
  // cycles of jumps end.
  std::vector<std::string> work(std::begin(kRootScripts), std::end(kRootScripts));
  for (const char* definition : kScriptListingDefinitions) {
    const int d = FindScript(l.list, definition);
    if (d < 0) continue;
    for (const std::string& line : l.scripts[size_t(d)].code.strings) {
      for (size_t from = 0; from <= line.size();) {
        const size_t to = std::min(line.find_first_of(",:.", from), line.size());
        work.push_back(UpperShiftJis(line.substr(from, to - from)));
        from = to + 1;
      }
    }
  }
  std::set<std::string> reached;
  while (!work.empty()) {
    const std::string name = work.back();
    work.pop_back();
    const int i = FindScript(l.list, name);
    if (i < 0 || !reached.insert(name).second) continue;
    for (const std::string& t : l.scripts[size_t(i)].targets) work.push_back(t);
  }
  return reached;
}

void CheckReach(Lint& l) {
  const std::set<std::string> reached = ReachedScripts(l);
  for (size_t i = 0; i < l.list.names.size(); ++i) {
    if (reached.count(l.list.names[i]) || l.scripts[i].code.code.empty()) continue;
    l.out.push_back({l.list.paths[i], 1,
                     "nothing reaches script " + Utf8(l.list.names[i]) +
                         " (no JMP, CHAIN, CALL or CALL2 of a reached script names it)"});
  }
}

}  // namespace

// The order is required: LoadScripts runs first because target labels are looked up during the
// record checks, and CheckReach runs last because the record checks fill the targets it follows.
std::vector<LintWarning> LintGame(const ScriptNameList& scripts, const fs::path& game) {
  LintAssets assets(game);
  Lint l{scripts, assets, {}, {}};
  LoadScripts(l);
  for (size_t i = 0; i < scripts.names.size(); ++i) {
    for (const Record& r : Records(l.scripts[i].code)) CheckRecord(l, i, r);
  }
  CheckReach(l);
  return l.out;
}

}  // namespace vesk
