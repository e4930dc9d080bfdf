// The character viewer's page in "_VIEW" (page type 4): the background list, the characters with
// their bodies and faces from the set blocks, and where the panel, its four selection rows and
// its buttons stand. Read once when the page opens, with the E flags of that moment.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "startup/view_definition.h"

namespace vesk {

// A caption with what it selects: a picture name (backgrounds), an alias prefix (characters) or
// an alias part (bodies and faces).
struct CaptionedName {
  std::string caption;
  std::string name;
};

struct CharacterChoice {
  CaptionedName name;
  std::vector<CaptionedName> bodies, faces;
};

inline constexpr size_t kMaxViewBackgrounds = 30;
inline constexpr size_t kMaxViewCharacters = 40;
inline constexpr size_t kMaxViewParts = 30;

// The rows of the panel.
enum CharacterRow : int { kRowCharacter = 0, kRowBody = 1, kRowFace = 2, kRowBackground = 3 };
inline constexpr int kCharacterRows = 4;

// "？？？" (a character whose CONDITION flag is not set) and "なし" (nobody, three-position mode).
inline constexpr char kUnknownCharacter[] = "\x81\x48\x81\x48\x81\x48";
inline constexpr char kNobody[] = "\x82\xc8\x82\xb5";

struct CharacterViewDefinition {
  std::vector<CaptionedName> backgrounds;   // "GRA"
  std::vector<CharacterChoice> characters;  // "CHARA", with "なし" last in three-position mode
  bool withNobody = false;                  // the last character is "なし"
  bool threePositions = false;              // "AXIS_BTN"
  std::array<int, 3> axisX{-1, -1, -1};
  int axisY = 0, axisWidth = 0, axisHeight = 0;
  bool scroll = false;  // "SCROLL"
  int panelX = 0, panelY = 0;
  int leftX = 0, itemX = 0, rightX = 0, arrowWidth = 0;  // "SEL_X"
  std::array<int, kCharacterRows> rowY{};                // "SEL_Y"
  int rowHeight = 0;
  int captionOffset = 0;                          // "CHR_TXT_OFS"
  std::array<bool, kCharacterRows> fixed{};       // "CHR_FIX"
  bool dark = false;                              // "CHR_DARK" given
  std::array<int, 4> darkColour{};                // red, green, blue, alpha
  std::array<int, 4> textWindow{-1, -1, -1, -1};  // "TEXTWIN" x1, y1, x2, y2
};

// Reads the header and set blocks of a type-4 page; `flagSet` answers for CONDITION's E flags.
// With both "SCROLL" and "AXIS_BTN" the page is a scroll page: one tall figure, no positions.
CharacterViewDefinition ReadCharacterView(const ViewPage& page,
                                          const std::function<bool(int)>& flagSet);

}  // namespace vesk
