/*
 * Expands the sprite and background set scripts into alias lists. Each line is upper-cased and its
 * leading blanks are skipped. PASS_START ... PASS_END regions and comment lines are dropped. A "{"
 * clears the BODY, FACE, PARTS and PARTS2 tables, keyword lines fill them, and "}" turns every
 * body into aliases: the body crossed with the faces and parts, each alias line followed by its
 * picture lines. PREFIX lines set the alias prefix and file-name prefix used by later blocks, and
 * they collect the bodies defined under them. Other lines outside a block pass straight through.
 */
#include "startup/set_definitions.h"

#include <string_view>

#include "core/engine.h"
#include "core/fields.h"
#include "platform/sjis_chars.h"
#include "startup/definition_script.h"

namespace vesk {
namespace {

struct SetEntry {
  std::string name;
  std::string value;
  int a = 0;
  int b = 0;
};

struct SetTable {
  // The colon keeps "PARTS:" from matching a "PARTS2:" line; AddEntry's report cuts it off again.
  const char* keyword;  // as it appears in a line, colon included
  size_t capacity;
  std::vector<SetEntry> entries;
  // Limits the capacity report to one per table per block; OpenBlock clears it.
  bool overflowReported = false;
};

struct BlockState {
  SetTable bodies{"BODY:", kMaxSetBodies, {}};
  SetTable faces{"FACE:", kMaxSetFaces, {}};
  SetTable parts{"PARTS:", kMaxSetParts, {}};
  SetTable parts2{"PARTS2:", kMaxSetParts2, {}};
  bool inBlock = false;
  std::string prefixName;   // P: the last PREFIX line's alias prefix
  std::string prefixValue;  // V: its file-name prefix
  bool hasPrefix = false;
};

std::string_view SkipBlanks(std::string_view line) {
  size_t i = line.find_first_not_of(" \t");
  return i == std::string_view::npos ? std::string_view() : line.substr(i);
}

bool StartsWith(std::string_view s, std::string_view p) {
  return s.substr(0, p.size()) == p;
}

bool Contains(std::string_view s, std::string_view p) {
  return FindShiftJis(s, p) != std::string_view::npos;
}

void AddEntry(Engine& e, SetTable& table, std::string_view line) {
  if (table.entries.size() >= table.capacity) {
    if (!table.overflowReported) {
      table.overflowReported = true;
      // With BODY at capacity 300 the report reads "more than 300 BODY lines in one block; the
      // rest are left out".
      Report(e, std::string("set definition: more than ") + std::to_string(table.capacity) + " " +
                    std::string(table.keyword, std::string_view(table.keyword).size() - 1) +
                    " lines in one block; the rest are left out");
    }
    return;
  }
  // Field 1 is the name joined into the alias, field 2 the picture value, and fields 3 and 4 the
  // two numbers PictureLine may append.
  table.entries.push_back(
      {FieldText(line, 1), FieldText(line, 2), FieldNumber(line, 3), FieldNumber(line, 4)});
}

void OpenBlock(BlockState& st) {
  for (SetTable* t : {&st.bodies, &st.faces, &st.parts, &st.parts2}) {
    // Tables are cleared when a block opens, not when it closes, so keyword lines read between
    // blocks are dropped by the next "{".
    t->entries.clear();
    t->overflowReported = false;
  }
  st.inBlock = true;
}

std::string PictureLine(const std::string& prefixValue, const SetEntry& entry) {
  std::string line = prefixValue + entry.value;
  // Prefix "CH_", value "B1", a 10, b 0 gives "CH_B1,10,0"; with both numbers 0 it is just
  // "CH_B1".
  if (entry.a != 0 || entry.b != 0) {
    line += "," + std::to_string(entry.a) + "," + std::to_string(entry.b);
  }
  return line;
}

void ExpandBody(const BlockState& st, const SetEntry& body, std::vector<std::string>& out) {
  const std::string& v = st.prefixValue;
  // Prefix "A", body "B1", face "F1", part "P1" gives "#AB1F1P1". One alias is made per
  // body×face×part×part2 combination, skipping the empty tables.
  const std::string alias = "#" + st.prefixName + body.name;
  const std::string bodyLine = PictureLine(v, body);
  // Without faces, each part gives one alias of body and part; a body with neither faces nor parts
  // yields no alias at all.
  if (st.faces.entries.empty()) {
    for (const SetEntry& part : st.parts.entries) {
      out.insert(out.end(), {alias + part.name, bodyLine, PictureLine(v, part)});
    }
    return;
  }
  for (const SetEntry& face : st.faces.entries) {
    const std::string faceAlias = alias + face.name;
    const std::string faceLine = PictureLine(v, face);
    if (st.parts.entries.empty()) {
      out.insert(out.end(), {faceAlias, bodyLine, faceLine});
      continue;
    }
    for (const SetEntry& part : st.parts.entries) {
      if (st.parts2.entries.empty()) {
        out.insert(out.end(), {faceAlias + part.name, bodyLine, faceLine});
        // An empty part value still names the alias but adds no picture line.
        if (!part.value.empty()) out.push_back(PictureLine(v, part));
        continue;
      }
      for (const SetEntry& part2 : st.parts2.entries) {
        out.insert(out.end(), {faceAlias + part.name + part2.name, bodyLine, faceLine});
        if (!part.value.empty()) out.push_back(PictureLine(v, part));
        if (!part2.value.empty()) out.push_back(PictureLine(v, part2));
      }
    }
  }
}

void CloseBlock(BlockState& st, std::vector<SetPrefix>& prefixes, std::vector<std::string>& out) {
  for (const SetEntry& body : st.bodies.entries) {
    // Each body is recorded under the most recent PREFIX line of this script; before any PREFIX it
    // is expanded but not recorded.
    if (st.hasPrefix && !prefixes.empty()) prefixes.back().bodies.push_back(body.name);
    ExpandBody(st, body, out);
  }
  st.inBlock = false;
}

// Stores a keyword line; false when the line holds none of the keywords.
bool StoreKeywordLine(Engine& e, BlockState& st, std::vector<SetPrefix>& prefixes,
                      std::string_view line) {
  // PREFIX is tested before the tables. Every PREFIX line appends a new SetPrefix, even when its
  // name repeats.
  if (Contains(line, "PREFIX:")) {
    st.prefixName = FieldText(line, 1);
    st.prefixValue = FieldText(line, 2);
    st.hasPrefix = true;
    prefixes.push_back({st.prefixName, {}});
    return true;
  }
  for (SetTable* t : {&st.bodies, &st.faces, &st.parts, &st.parts2}) {
    // A keyword may appear anywhere in the line, not only at its start.
    if (Contains(line, t->keyword)) {
      AddEntry(e, *t, line);
      return true;
    }
  }
  return false;
}

}  // namespace

void BuildSetDefinitions(Engine& e, const std::vector<std::string>& lines, int kind) {
  SetDefinitions& sets = e.startup.sets;
  // Only sprites clear the prefix list, so background scripts loaded afterwards add to it.
  if (kind == kSpriteSets) sets.prefixes.clear();
  std::vector<std::string> out;
  BlockState st;
  bool skipping = false;
  for (const std::string& original : lines) {
    const std::string upper = UpperShiftJis(original);
    const std::string_view line = SkipBlanks(upper);
    if (line.empty()) continue;
    // PASS_END is tested before PASS_START, so the PASS_END line itself is processed normally,
    // while a PASS_START line is skipped.
    if (StartsWith(line, "PASS_END")) skipping = false;
    if (StartsWith(line, "PASS_START")) skipping = true;
    if (skipping) continue;
    // A "//" anywhere drops the whole line, not only the text after it.
    if (Contains(line, "//") || line.front() == ';') continue;
    if (line.front() == '{') {
      OpenBlock(st);
    } else if (line.front() == '}') {
      CloseBlock(st, sets.prefixes, out);
    } else if (!StoreKeywordLine(e, st, sets.prefixes, line) && !st.inBlock) {
      // A line outside blocks with no keyword is kept upper-cased with its leading blanks; such
      // lines inside a block are dropped.
      out.push_back(upper);
    }
  }
  (kind == kSpriteSets ? sets.spriteAliases : sets.backgroundAliases) = std::move(out);
}

std::vector<std::string> ExtractAliasNames(const std::vector<std::string>& aliases,
                                           const char* header, const char* header2) {
  std::vector<std::string> names;
  for (const std::string& line : aliases) {
    // Lines after "#END" stay in the alias list but are never collected as names.
    if (line == "#END") break;
    if (!line.empty() && line.front() == '#' && line != header && line != header2) {
      names.push_back(line);
    }
  }
  return names;
}

void LoadSetDefinitions(Engine& e, int kind) {
  const bool sprites = kind == kSpriteSets;
  std::vector<std::string> lines;
  // When the script cannot be read nothing is rebuilt; earlier lists, and for sprites the prefix
  // list, stay as they were.
  if (!ReadDefinitionScript(e, sprites ? "_sprset" : "_bgset", lines)) return;
  BuildSetDefinitions(e, lines, kind);
  SetDefinitions& sets = e.startup.sets;
  if (sprites) {
    sets.spriteAliasNames = ExtractAliasNames(sets.spriteAliases, "#RULE_SPR", "#RULE_SPR2");
  } else {
    sets.backgroundAliasNames = ExtractAliasNames(sets.backgroundAliases, "#RULE_BG", "#RULE_BG2");
  }
}

}  // namespace vesk
