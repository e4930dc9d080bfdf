// The choice constructs (SELECT, CLICKMAP, SWITCH, CJMP): their header, the scan of the block
// below them for option lines, and the table of positions filled in as those lines compile.
#include <algorithm>

#include "script/compiler_state.h"
#include "script/compiler_text.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

struct ConstructKind {
  std::string_view word;
  uint8_t opcode;
  size_t cut;  // the prefix character, the word and the character after it
};

constexpr ConstructKind kConstructs[] = {
    {"SELECT", 33, 8},
    {"CLICKMAP", 34, 10},
    {"SWITCH", 42, 8},
    {"CJMP", 52, 6},
};

constexpr std::string_view kBullet = "\x81\x9c";  // ●

struct OptionScan {
  std::vector<int> options;
  int end = -1;  // the line that closed the construct's block; -1 when none did
};

// Reads the lines after the construct as written (no definitions, no comment removal): option
// lines are the '<' lines directly inside the construct's block.
OptionScan ScanOptions(const std::vector<std::string>& lines, int from) {
  OptionScan scan;
  int level = 0;
  constexpr int kInner = 1;
  for (int m = from; m < static_cast<int>(lines.size()); ++m) {
    std::string s = DeleteByte(lines[m], '\t');
    if (s.empty()) continue;
    if (s.starts_with(kBullet)) s = "<" + s.substr(kBullet.size());
    if (s[0] == '{') {
      ++level;
    } else if (s[0] == '}') {
      if (--level < kInner) {
        scan.end = m;
        break;
      }
    } else if (s[0] == '<' && level == kInner) {
      scan.options.push_back(m);
    }
  }
  return scan;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

void AddPendingSlot(CompileState& st, int line, bool option) {
  if (st.pending.size() >= kPendingLimit) {
    Refuse(st, "more than 100 choice references waiting for their lines");
  } else {
    st.pending.push_back({line, st.out.code.size(), option});
  }
  EmitWord(st, 0);
}

}  // namespace

std::string_view ChoiceConstructWord(std::string_view upper) {
  for (const auto& c : kConstructs) {
    if (upper.starts_with(c.word)) return c.word;
  }
  return {};
}

bool CompileChoiceConstruct(CompileState& st, std::string_view text) {
  const std::string upper = UpperShiftJis(text.substr(1));
  const auto* kind =
      std::find_if(std::begin(kConstructs), std::end(kConstructs),
                   [&](const ConstructKind& c) { return upper.starts_with(c.word); });
  if (kind == std::end(kConstructs)) return false;
  const std::string rest = UpperShiftJis(Trim(text.substr(std::min(kind->cut, text.size()))));

  st.levelKind[st.level] = kBlockChoice;
  EmitByte(st, kind->opcode);
  if (kind->opcode == 33) EmitVariable(st, rest, kNoVariable);
  if (kind->opcode == 34) EmitString(st, rest, true);
  if (kind->opcode == 52) EmitVariable(st, rest, kBaseS + 6);
  // The text before a menu stays up while the menu is shown: no click wait in between.
  if (kind->opcode == 33 && st.pause == PauseState::kJustInserted) {
    st.out.code[st.insertedWaitOpcode] = 0;
  }

  const OptionScan scan = ScanOptions(st.lines, st.line + 1);
  if (scan.end < 0) {
    Refuse(st, std::string(kind->word) + " has no closing } for its options");
  }
  if (scan.options.size() > 255) Refuse(st, "more than 255 options in one choice");
  EmitByte(st, static_cast<int>(scan.options.size()));
  for (int line : scan.options) AddPendingSlot(st, line, true);
  if (scan.end >= 0) {
    AddPendingSlot(st, scan.end, false);
  } else {
    EmitWord(st, 0);
  }
  return true;
}

void FillPendingReference(CompileState& st) {
  auto it = std::find_if(st.pending.begin(), st.pending.end(),
                         [&](const PendingRef& p) { return p.line == st.line; });
  if (it == st.pending.end()) return;
  const size_t position = st.out.code.size();
  PatchWord(st, it->slotPos, position);
  if (it->option) st.optionChecks.push_back(position);
  st.pending.erase(it);
}

}  // namespace vesk
