// The character viewer, page type 4 of the extras viewer: the player puts figures together from
// the sprite sets (a character, one of its bodies and one of its faces; optionally three side by
// side), over a background from a list, with a panel that can be hidden and a message window
// whose name and text come from the file "メッセージ.txt" in the game folder.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "startup/character_view.h"
#include "window/window_state.h"

namespace vesk {

struct Engine;

// Element codes of the character viewer, after the viewer's own (extras_state.h).
enum CharacterElement : int {
  kElementCharacterPrev = 120,  // row r: 120 + 2r previous, 121 + 2r next
  kElementBackgroundNext = 127,
  kElementPosition1 = 128,  // 128 ... 130: left, centre, right
  kElementPosition3 = 130,
  kElementTextWindow = 131,
  kElementScrollTop = 132,
  kElementScrollBottom = 135,
  kElementScrollFollow = 136,
};

// The pictures the page loads by name; each one may be missing.
enum CharacterPicture : int {
  kPicLeft,
  kPicItem,
  kPicRight,
  kPicHide,
  kPicBack,
  kPicLeftOn,
  kPicItemOn,
  kPicRightOn,
  kPicHideOn,
  kPicBackOn,
  kPicPanel,
  kPicAxisLeft,
  kPicAxisCentre,
  kPicAxisRight,
  kPicAxisLeftOn,
  kPicAxisCentreOn,
  kPicAxisRightOn,
  kPicText,
  kPicTextOn,
  kPicTextHover,
  kPicWindow,
  kPicWindow2,
  kPicHelp,
  kPicHelpOn,
  kCharacterPictureCount,
};

struct CharacterPosition {
  int character = 0, body = 0, face = 0;
};

struct CharacterViewer {
  CharacterViewDefinition def;
  // 0 the single position; 1 left, 2 centre, 3 right in three-position mode.
  std::array<CharacterPosition, 4> positions{};
  int selected = 0;  // 1 ... 3 in three-position mode, else 0
  int background = 0;
  int fade = 0;  // 0 panel shown ... 100 hidden
  int scroll = 0;
  int figureHeight = 0;
  bool followArmed = false, following = false;
  int armedY = 0;
  bool window = false;       // the message window is on
  bool messageFile = false;  // the message file was there at the last look
  std::filesystem::file_time_type stamp{};
  std::string name;  // the speaker line shown
  std::array<WindowPicture, kCharacterPictureCount> pictures;
  std::array<WindowPicture, kCharacterRows> captions;
  std::array<std::string, kCharacterRows> captionText;
  WindowPicture dark, namePicture;
};

// OpenViewer's step for a type-4 page: the definition with the E flags of now, the pictures, the
// first composition, background 0 and the message file.
void OpenCharacterViewer(Engine& e);
// Frees the pictures, removes the figures and empties the message page.
void CloseCharacterViewer(Engine& e);
bool CharacterViewerOpen(const Engine& e);
bool CharacterScrollPage(const Engine& e);

// The element under the pointer among 120 ... 136, else 0.
int CharacterElementAt(const Engine& e);
void ClickCharacterViewer(Engine& e, int element);
// 132, 135 and 136: the scroll page's top, bottom and following the pointer.
void ScrollClick(Engine& e, int element);
// Pointer moves, the button's release and the wheel for scroll mode; the hide fade each frame.
void CharacterPointerMoved(Engine& e);
void CharacterButtonReleased(Engine& e);
void CharacterWheel(Engine& e, int notches);
void UpdateCharacterViewer(Engine& e);
void DrawCharacterViewer(Engine& e);

// The message file: read when it appeared or changed since the last look; the explanation when it
// is gone.
void RefreshMessageFile(Engine& e, bool force);

// The character viewer's state for --dump-state ("null" when no character page is shown).
std::string CharacterViewerJson(const Engine& e);

}  // namespace vesk
