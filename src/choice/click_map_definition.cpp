/*
 * Reads one click map from the lines of the "_MAP" definition script. FindClickMapBlock
 * upper-cases every line and collects the non-empty ones between the map's ':' header and the next
 * header. ParseClickMap then reads TYPE first, because how the GRA, GPARTS and area lines are
 * split depends on the type. Every other line becomes an area, in order, when the type is 0 to 3.
 */
#include "choice/click_map_definition.h"

#include "core/fields.h"

namespace vesk {
namespace {

// GPARTS reads at most 29 part names, from fields 1 to 29.
constexpr size_t kPartLimit = 29;

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    // Only ASCII letters change; every other byte, including those of multi-byte characters, is
    // kept as it is.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool StartsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

// What follows a keyword: "TYPE:2", "TYPE 2" and "TYPE2" (tabs are gone from data lines) alike.
std::string_view AfterKeyword(std::string_view line, std::string_view word) {
  std::string_view rest = line.substr(word.size());
  // A single ':' or ',' is dropped, so "TYPE:2" and "TYPE2" both leave "2".
  if (!rest.empty() && (rest[0] == ':' || rest[0] == ',')) rest.remove_prefix(1);
  return rest;
}

// A field that holds a number rather than a picture name.
bool IsNumberField(std::string_view field) {
  size_t i = field.find_first_not_of(" \t");
  if (i == std::string_view::npos) return false;
  // A leading '-' or '$' also counts, so such fields are taken as effects rather than picture
  // names.
  if (field[i] == '-' || field[i] == '$') return true;
  return field[i] >= '0' && field[i] <= '9';
}

// "GRA:" by type: 0, 1 base, highlight, disabled picture or effect, effect; 2 base, highlight,
// disabled, flags, effect (default 4); 3 base (may be empty) and effect.
void ReadPictures(ClickMapDefinition& d, std::string_view line) {
  if (d.type == 3) {
    d.base = FieldText(line, 1);
    d.effect = FieldNumber(line, 2);
    return;
  }
  d.base = FieldText(line, 1);
  d.highlight = FieldText(line, 2);
  const std::string third = FieldText(line, 3);
  if (d.type == 2) {
    d.disabled = third;
    d.slowFade = FieldText(line, 4).find('F') != std::string::npos;
    d.effect = FieldText(line, 5).empty() ? 4 : FieldNumber(line, 5);
  } else if (IsNumberField(third)) {
    d.effect = ParseNumber(third);
  } else {
    d.disabled = third;
    d.effect = FieldNumber(line, 4);
  }
}

void ReadParts(ClickMapDefinition& d, std::string_view rest) {
  // Field 0 fills the base only when it is still empty, and a later GRA line overwrites the base
  // anyway.
  d.base = d.base.empty() ? FieldText(rest, 0) : d.base;
  for (size_t i = 1; i <= kPartLimit; ++i) {
    std::string part = FieldText(rest, static_cast<int>(i));
    // The list stops at the first empty field, so a gap ends it.
    if (part.empty()) break;
    d.parts.push_back(part);
  }
}

ClickMapArea ReadArea(int type, std::string_view line) {
  ClickMapArea a;
  int f = 0;
  // Type-0 lines always begin with a flag field ('*' for a slow fade), so their coordinates start
  // one field later.
  if (type == 0) a.slowFade = FieldText(line, f++) == "*";
  a.x1 = FieldNumber(line, f);
  a.y1 = FieldNumber(line, f + 1);
  if (type == 0 || type == 2) {
    a.x2 = FieldNumber(line, f + 2);
    a.y2 = FieldNumber(line, f + 3);
    // Without a field at f+4, the highlight is taken from the area's own top-left corner.
    const bool given = !FieldText(line, f + 4).empty();
    a.highlightX = given ? FieldNumber(line, f + 4) : a.x1;
    a.highlightY = given ? FieldNumber(line, f + 5) : a.y1;
  } else if (type == 1) {
    // Type 1 reads fixed fields 2 to 5, after x1 and y1 in fields 0 and 1.
    a.part = FieldNumber(line, 2);
    a.highlightX = FieldNumber(line, 3);
    a.highlightY = FieldNumber(line, 4);
    a.value = FieldNumber(line, 5);
  } else {
    // Fields 2 to 5 fill the normal, hover, chosen and disabled pictures, in AreaPicture order.
    for (int k = 0; k < 4; ++k) a.pictures[k] = FieldText(line, 2 + k);
  }
  return a;
}

}  // namespace

bool FindClickMapBlock(const std::vector<std::string>& lines, std::string_view name,
                       std::vector<std::string>& block) {
  // Names match regardless of case, since both the header and every line are upper-cased.
  const std::string header = ":" + Upper(name);
  block.clear();
  bool inside = false;
  for (const std::string& raw : lines) {
    const std::string line = Upper(raw);
    if (!line.empty() && line[0] == ':') {
      // The first header after the matching one ends the block, so a later block with the same
      // name is never read.
      if (inside) break;
      inside = line == header;
      continue;
    }
    // Lines are stored upper-cased, so picture names and conditions reach the parser in upper
    // case.
    if (inside && !line.empty()) block.push_back(line);
  }
  // True once the header is found, even if its block is empty.
  return inside;
}

ClickMapDefinition ParseClickMap(const std::vector<std::string>& block) {
  ClickMapDefinition d;
  for (const std::string& line : block) {
    // TYPE is read in its own pass, so it may appear anywhere in the block; with several TYPE
    // lines, the last one counts.
    if (StartsWith(line, "TYPE")) d.type = ParseNumber(AfterKeyword(line, "TYPE"));
  }
  for (const std::string& line : block) {
    if (StartsWith(line, "TYPE")) continue;
    if (StartsWith(line, "GPARTS")) {
      ReadParts(d, AfterKeyword(line, "GPARTS"));
    } else if (StartsWith(line, "GRA:")) {
      ReadPictures(d, line);
    } else if (StartsWith(line, "OBJ:")) {
      d.objects.push_back(
          {FieldText(line, 1), FieldText(line, 2), FieldNumber(line, 3), FieldNumber(line, 4)});
    } else if (d.type >= 0 && d.type <= 3) {
      // For types 0..3, every line that is not a keyword line becomes an area, including misspelt
      // keywords. Under any other type such lines are dropped.
      d.areas.push_back(ReadArea(d.type, line));
    }
  }
  return d;
}

}  // namespace vesk
