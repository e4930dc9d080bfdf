/*
 * Builds a CharacterViewDefinition from a view page: header entries are matched by key in order,
 * each filling its fields, with a repeated key overwriting the earlier one. CHARA reads
 * threePositions when it is met, so "nobody" is appended only if AXIS_BTN came before it. A page
 * with both SCROLL and AXIS_BTN then drops "nobody" and the positions, and each real character
 * takes bodies and faces from the set block at its own index, with CONDITION checked through
 * flagSet.
 */
#include "startup/character_view.h"

#include <algorithm>

namespace vesk {
namespace {

// Caption and name pairs from field `first` on, at most `limit` pairs; a pair needs its caption.
std::vector<CaptionedName> Pairs(const ViewEntry& entry, size_t first, size_t limit) {
  std::vector<CaptionedName> pairs;
  // Captions sit on even fields and names on the following one; reading stops at the first empty
  // caption or at the limit.
  for (size_t i = first; i < entry.fields.size() && pairs.size() < limit; i += 2) {
    if (entry.fields[i].empty()) break;
    pairs.push_back({entry.fields[i], entry.Field(i + 1)});
  }
  return pairs;
}

void ReadCharacters(const ViewEntry& entry, CharacterViewDefinition& d) {
  d.characters.clear();
  for (CaptionedName& name : Pairs(entry, 0, kMaxViewCharacters)) {
    d.characters.push_back({std::move(name), {}, {}});
  }
  // Nobody is the last entry; the left and right positions start on it.
  d.withNobody = d.threePositions;
  // "Nobody" uses the same text for caption and name.
  if (d.withNobody) d.characters.push_back({{kNobody, kNobody}, {}, {}});
}

void ReadAxis(const ViewEntry& entry, CharacterViewDefinition& d) {
  d.threePositions = true;
  d.axisX = {entry.Number(0), entry.Number(1), entry.Number(2)};
  d.axisY = entry.Number(3);
  d.axisWidth = entry.Number(4);
  d.axisHeight = entry.Number(5);
}

void ReadHeaderLine(const ViewEntry& entry, CharacterViewDefinition& d) {
  const std::string& k = entry.key;
  if (k == "GRA") d.backgrounds = Pairs(entry, 0, kMaxViewBackgrounds);
  if (k == "CHARA") ReadCharacters(entry, d);
  if (k == "AXIS_BTN") ReadAxis(entry, d);
  if (k == "SCROLL") d.scroll = entry.Number(0) != 0;
  if (k == "CHR_PANEL") d.panelX = entry.Number(0), d.panelY = entry.Number(1);
  if (k == "SEL_X") {
    d.leftX = entry.Number(0), d.itemX = entry.Number(1), d.rightX = entry.Number(2);
    d.arrowWidth = entry.Number(3);
  }
  if (k == "SEL_Y") {
    for (int r = 0; r < kCharacterRows; ++r) d.rowY[size_t(r)] = entry.Number(size_t(r));
    d.rowHeight = entry.Number(4);
  }
  if (k == "CHR_TXT_OFS") d.captionOffset = entry.Number(0);
  if (k == "CHR_FIX") {
    for (int r = 0; r < kCharacterRows; ++r) d.fixed[size_t(r)] = entry.Number(size_t(r)) != 0;
  }
  if (k == "CHR_DARK") {
    d.dark = true;
    // Colour components are clamped to 0..255.
    for (size_t i = 0; i < 4; ++i) d.darkColour[i] = std::clamp(entry.Number(i), 0, 255);
  }
  if (k == "TEXTWIN") {
    for (size_t i = 0; i < 4; ++i) d.textWindow[i] = entry.Number(i);
  }
}

// CONDITION only empties what stands above it: a BODY or FACE line after it still counts.
void ReadSet(const ViewBlock& set, CharacterChoice& c, const std::function<bool(int)>& flagSet) {
  for (const ViewEntry& entry : set.entries) {
    if (entry.key == "BODY") c.bodies = Pairs(entry, 0, kMaxViewParts);
    if (entry.key == "FACE") c.faces = Pairs(entry, 0, kMaxViewParts);
    if (entry.key == "CONDITION" && !flagSet(entry.Number(0))) {
      c.name = {kUnknownCharacter, kUnknownCharacter};
      c.bodies.clear();
      c.faces.clear();
    }
  }
}

}  // namespace

CharacterViewDefinition ReadCharacterView(const ViewPage& page,
                                          const std::function<bool(int)>& flagSet) {
  CharacterViewDefinition d;
  for (const ViewEntry& entry : page.header.entries) ReadHeaderLine(entry, d);
  // Scrolling takes precedence over three positions.
  if (d.scroll && d.threePositions) {
    if (d.withNobody) d.characters.pop_back();
    d.withNobody = d.threePositions = false;
  }
  // Set blocks are paired only with characters from CHARA: extra sets are ignored, and characters
  // without a set keep no bodies or faces.
  const size_t real = d.characters.size() - (d.withNobody ? 1 : 0);
  for (size_t k = 0; k < real && k < page.sets.size(); ++k) {
    ReadSet(page.sets[k], d.characters[k], flagSet);
  }
  return d;
}

}  // namespace vesk
