// Opening and leaving the character viewer, composing the figures from the selected entries, and
// stepping through characters, bodies, faces and backgrounds.
#include "extras/character_viewer.h"

#include <memory>

#include "archive/assets.h"
#include "core/engine.h"
#include "core/json_string.h"
#include "extras/viewer_internal.h"
#include "graphics/layers.h"
#include "graphics/set_lines.h"
#include "platform/sjis_chars.h"
#include "script/variables.h"
#include "text/message_text.h"
#include "text/small_text.h"
#include "window/message_window.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// Number of figure positions on a three-position page; these are positions 1 to 3, while position
// 0 holds the single figure.
constexpr int kPositions = 3;
constexpr uint32_t kCaptionColour = 0xFFFFFFFFu;

// Dereferences the viewer without a check, so it may only be used between OpenCharacterViewer and
// the reset in CloseCharacterViewer.
CharacterViewer& Viewer(Engine& e) {
  return *e.viewer.characters;
}

// Indexed by the kPic constants, so this order must match theirs; LoadRange walks index ranges of
// it.
const char* const kPictureNames[kCharacterPictureCount] = {
    "charview_left",    "charview_item",    "charview_right",   "charview_hide",
    "charview_back",    "charview_left_on", "charview_item_on", "charview_right_on",
    "charview_hide_on", "charview_back_on", "charview_panel",   "charview_ax_l",
    "charview_ax_c",    "charview_ax_r",    "charview_ax_l_on", "charview_ax_c_on",
    "charview_ax_r_on", "charview_text",    "charview_text_on", "charview_text_onm",
    "charview_TW",      "charview_TW2",     "charview_help",    "charview_help_on"};

void LoadRange(Engine& e, int first, int last) {
  for (int k = first; k <= last; ++k) {
    LoadWindowPicture(e, Viewer(e).pictures[size_t(k)], kPictureNames[k]);
  }
}

void LoadPictures(Engine& e) {
  CharacterViewer& c = Viewer(e);
  // The arrow, item, hide and back pictures in normal and hovered states are always loaded.
  LoadRange(e, kPicLeft, kPicBackOn);
  // A scroll page has its own tall panel when the game brings one.
  if (!c.def.scroll || !LoadWindowPicture(e, c.pictures[kPicPanel], "bigcv_panel")) {
    LoadRange(e, kPicPanel, kPicPanel);
  }
  // The axis pictures are loaded only when "charview_ax_c" exists, and the text and help group
  // only when "charview_text" exists.
  if (ImageExists(e, "charview_ax_c")) LoadRange(e, kPicAxisLeft, kPicAxisRightOn);
  if (ImageExists(e, "charview_text")) LoadRange(e, kPicText, kPicHelpOn);
}

// A zero or negative size gives an empty picture with no pixels; WriteRowCaption skips such
// captions.
WindowPicture ClearPicture(Engine& e, int w, int h, int r, int g, int b, int a) {
  WindowPicture pic;
  if (w <= 0 || h <= 0) return pic;
  const PixelsHandle pixels = CreatePixels(e.platform, w, h);
  FillPixels(e.platform, pixels, r, g, b, a);
  AdoptWindowPixels(e, pic, pixels);
  return pic;
}

// Must run after LoadPictures, since the captions take the size of the item picture.
void MakeOwnPictures(Engine& e) {
  CharacterViewer& c = Viewer(e);
  if (c.def.dark) {
    // The dark overlay covers the whole screen in the page's darkColour, given as four values
    // passed to FillPixels.
    const auto& k = c.def.darkColour;
    c.dark = ClearPicture(e, e.sys.screenWidth, e.sys.screenHeight, k[0], k[1], k[2], k[3]);
  }
  const WindowPicture& item = c.pictures[kPicItem];
  for (WindowPicture& caption : c.captions) {
    caption = ClearPicture(e, item.width, item.height, 0, 0, 0, 0);
  }
  c.namePicture =
      ClearPicture(e, e.settings.nameBufferWidth, e.settings.nameBufferHeight, 0, 0, 0, 0);
}

CharacterPosition& Selected(CharacterViewer& c) {
  return c.positions[size_t(c.selected)];
}

// An index outside the list, such as the -1 StartPositions gives when the list is empty, yields
// null.
const CharacterChoice* ChoiceOf(const CharacterViewer& c, const CharacterPosition& p) {
  const size_t k = size_t(p.character);
  return k < c.def.characters.size() ? &c.def.characters[k] : nullptr;
}

bool Nobody(const CharacterChoice& choice) {
  return choice.name.caption == kNobody || choice.name.caption == kUnknownCharacter;
}

const CaptionedName* PartOf(const std::vector<CaptionedName>& list, int k) {
  return k >= 0 && size_t(k) < list.size() ? &list[size_t(k)] : nullptr;
}

// The figure's alias is the character, body and face names joined in that order; a body or face
// index outside its list adds nothing.
std::string AliasOf(const CharacterChoice& choice, const CharacterPosition& p) {
  const CaptionedName* body = PartOf(choice.bodies, p.body);
  const CaptionedName* face = PartOf(choice.faces, p.face);
  return UpperShiftJis(choice.name.name + (body ? body->name : "") + (face ? face->name : ""));
}

// Only a "#" line of the table names a set; the lines under it are pictures.
bool InSpriteSets(Engine& e, const std::string& alias) {
  // A name that does not start with '#' is refused without a search.
  std::vector<SetLine> lines;
  return !alias.empty() && alias[0] == '#' &&
         FindSetLines(e.startup.sets.spriteAliases, alias, 0, lines);
}

// The aliases of the three positions, "" for nobody; false when one names no sprite set.
bool ThreeAliases(Engine& e, std::array<std::string, kPositions>& aliases) {
  const CharacterViewer& c = Viewer(e);
  // Positions 1 to 3 fill aliases 0 to 2; an empty or nobody position keeps "" and is not checked.
  for (int p = 1; p <= kPositions; ++p) {
    const CharacterPosition& pos = c.positions[size_t(p)];
    const CharacterChoice* choice = ChoiceOf(c, pos);
    if (!choice || Nobody(*choice)) continue;
    aliases[size_t(p - 1)] = AliasOf(*choice, pos);
    // Stops at the first alias that is not a sprite set, so nothing is shown unless all three are
    // valid.
    if (!InSpriteSets(e, aliases[size_t(p - 1)])) return false;
  }
  return true;
}

bool SingleAlias(Engine& e, std::string& alias) {
  const CharacterViewer& c = Viewer(e);
  const CharacterChoice* choice = ChoiceOf(c, c.positions[0]);
  if (!choice) return false;
  alias = AliasOf(*choice, c.positions[0]);
  if (alias.empty()) return false;
  // Unlike three-position pages, a single figure may also be a plain picture name.
  return alias[0] == '#' ? InSpriteSets(e, alias) : ImageExists(e, alias);
}

void WriteRowCaption(Engine& e, int row, const std::string& text) {
  Viewer(e).captionText[size_t(row)] = text;
  WindowPicture& pic = Viewer(e).captions[size_t(row)];
  // The text is still kept in captionText for the JSON when there is no picture to draw it on.
  if (pic.pixels == kNoHandle) return;
  FillPixels(e.platform, pic.pixels, 0, 0, 0, 0);
  const int size = e.settings.fontSize;
  // Each byte is taken as half the font size wide: width 200, 6 bytes and size 24 give x = (200 -
  // 72) / 2 = 64.
  const int x = (pic.width - int(text.size()) * size / 2) / 2;
  DrawFontText(e, text, x, 0, size, pic.pixels, kCaptionColour);
  MakeImage(e, pic);
}

void WriteSelectionCaptions(Engine& e) {
  CharacterViewer& c = Viewer(e);
  const CharacterPosition& pos = Selected(c);
  const CharacterChoice* choice = ChoiceOf(c, pos);
  const bool nobody = !choice || Nobody(*choice);
  const CaptionedName* body = nobody ? nullptr : PartOf(choice->bodies, pos.body);
  const CaptionedName* face = nobody ? nullptr : PartOf(choice->faces, pos.face);
  // A character caption is shown even for nobody; body and face rows are cleared then.
  WriteRowCaption(e, kRowCharacter, choice ? choice->name.caption : "");
  WriteRowCaption(e, kRowBody, body ? body->caption : "");
  WriteRowCaption(e, kRowFace, face ? face->caption : "");
}

// Puts the figures up; false (nothing on screen changes) when an alias names nothing.
bool Compose(Engine& e) {
  CharacterViewer& c = Viewer(e);
  if (c.def.threePositions) {
    std::array<std::string, kPositions> aliases;
    if (!ThreeAliases(e, aliases)) return false;
    // Every slot is named before SetCharacters, so an empty alias clears its slot.
    SetCharacterCount(e, kPositions);
    for (int q = 0; q < kPositions; ++q) SetCharacterName(e, q, aliases[size_t(q)]);
  } else {
    std::string alias;
    if (!SingleAlias(e, alias)) return false;
    SetCharacterCount(e, 1);
    SetCharacterName(e, 0, alias);
  }
  SetCharacters(e, kNoEffect);
  WriteSelectionCaptions(e);
  // Positions 1 to 3 map to sprite slots 0 to 2, so the height read is that of the selected
  // figure.
  const int slot = c.def.threePositions ? c.selected - 1 : 0;
  c.figureHeight = e.graphics.sprites[size_t(slot)].height;
  return true;
}

// The captions follow the selection even when it cannot be shown (a locked character reads
// "？？？" while the figure before it stays).
void ComposeOrCaption(Engine& e) {
  if (!Compose(e)) WriteSelectionCaptions(e);
}

// Wraps in both directions: Wrap(-1, 5) is (-1 + 5) % 5 = 4, and Wrap(5, 5) is 0.
int Wrap(int k, int count) {
  return ((k % count) + count) % count;
}

void StepCharacter(Engine& e, int direction) {
  CharacterViewer& c = Viewer(e);
  const int count = int(c.def.characters.size());
  if (count == 0) return;
  CharacterPosition& pos = Selected(c);
  pos.character = Wrap(pos.character + direction, count);
  // The body and face indices are first kept for the new character; only when that gives no figure
  // are both reset to 0 and tried once more.
  if (Compose(e)) return;
  pos.body = pos.face = 0;
  ComposeOrCaption(e);
}

// Steps on past parts that give no figure, at most once round the list.
void StepPart(Engine& e, int row, int direction) {
  CharacterViewer& c = Viewer(e);
  CharacterPosition& pos = Selected(c);
  const CharacterChoice* choice = ChoiceOf(c, pos);
  if (!choice) return;
  // Only kRowBody picks the body list; any other row steps the faces.
  const int count = int(row == kRowBody ? choice->bodies.size() : choice->faces.size());
  if (count == 0) return;
  int& index = row == kRowBody ? pos.body : pos.face;
  // At most count steps, which brings the index back to where it started.
  for (int tries = 0; tries < count; ++tries) {
    index = Wrap(index + direction, count);
    if (Compose(e)) return;
  }
  // When no part gives a figure, both parts return to 0 together.
  pos.body = pos.face = 0;
  ComposeOrCaption(e);
}

void ShowBackground(Engine& e) {
  CharacterViewer& c = Viewer(e);
  const CaptionedName* bg = PartOf(c.def.backgrounds, c.background);
  WriteRowCaption(e, kRowBackground, bg ? bg->caption : "");
  // The caption is cleared when the index is outside the list, and the background then stays as it
  // was.
  if (bg) SetBackground(e, bg->name, kNoEffect);
}

void StepBackground(Engine& e, int direction) {
  CharacterViewer& c = Viewer(e);
  const int count = int(c.def.backgrounds.size());
  if (count == 0) return;
  c.background = Wrap(c.background + direction, count);
  ShowBackground(e);
}

void StartPositions(CharacterViewer& c) {
  // Resets every position to character, body and face 0, selecting whatever the default of
  // `selected` is.
  c.positions = {};
  if (!c.def.threePositions) return;
  // The last entry is taken as nobody; with withNobody the left and right positions start empty
  // and the middle one, selected here, starts on character 0.
  const int nobody = int(c.def.characters.size()) - 1;
  c.positions[1].character = c.positions[3].character = c.def.withNobody ? nobody : 0;
  c.selected = 2;
}

}  // namespace

bool CharacterViewerOpen(const Engine& e) {
  // True only when the viewer is flagged open, the page is a character page and the viewer state
  // exists.
  return e.viewer.open && e.viewer.layout.type == kPageCharacters && e.viewer.characters;
}

bool CharacterScrollPage(const Engine& e) {
  return CharacterViewerOpen(e) && e.viewer.characters->def.scroll;
}

void OpenCharacterViewer(Engine& e) {
  // Any earlier viewer is closed first, so its pictures are released before the new state replaces
  // them.
  CloseCharacterViewer(e);
  e.viewer.characters = std::make_shared<CharacterViewer>();
  CharacterViewer& c = Viewer(e);
  const ViewPage* page = CurrentViewPage(e);
  // The page definition is read with a test of the bits in e.vars.e for each flag; without a
  // current page the definition keeps its defaults.
  if (page) c.def = ReadCharacterView(*page, [&e](int flag) { return TestBit(e.vars.e, flag); });
  StartPositions(c);
  LoadPictures(e);
  MakeOwnPictures(e);
  // A first figure that names nothing leaves the screen and captions as they were.
  Compose(e);
  ShowBackground(e);
  RefreshMessageFile(e, true);
}

void CloseCharacterViewer(Engine& e) {
  if (!e.viewer.characters) return;
  CharacterViewer& c = Viewer(e);
  for (WindowPicture& pic : c.pictures) ReleaseWindowPicture(e, pic);
  for (WindowPicture& pic : c.captions) ReleaseWindowPicture(e, pic);
  ReleaseWindowPicture(e, c.dark);
  ReleaseWindowPicture(e, c.namePicture);
  // After this reset Viewer(e) must not be called, so the pictures are released before it.
  e.viewer.characters.reset();
  ClearCharacters(e, kNoEffect);
  RelayoutPage(e, {});
}

void ClickCharacterViewer(Engine& e, int element) {
  CharacterViewer& c = Viewer(e);
  if (element >= kElementCharacterPrev && element <= kElementBackgroundNext) {
    // Elements come in prev/next pairs per row: offset 3 from kElementCharacterPrev gives row 1
    // and direction +1.
    const int row = (element - kElementCharacterPrev) / 2;
    const int direction = (element - kElementCharacterPrev) % 2 == 0 ? -1 : 1;
    if (row == kRowCharacter) return StepCharacter(e, direction);
    if (row == kRowBackground) return StepBackground(e, direction);
    return StepPart(e, row, direction);
  }
  if (element >= kElementPosition1 && element <= kElementPosition3) {
    // Position buttons 1 to 3 select positions 1 to 3; position 0 is never selected here.
    c.selected = element - kElementPosition1 + 1;
    return ComposeOrCaption(e);
  }
  if (element == kElementTextWindow) {
    c.window = !c.window;
    // The message file is refreshed only when the window is turned on.
    if (c.window) RefreshMessageFile(e, false);
    return;
  }
  // Anything else goes to the scroll page's handling.
  ScrollClick(e, element);
}

std::string CharacterViewerJson(const Engine& e) {
  // Gives the JSON literal null when no character viewer is open.
  if (!CharacterViewerOpen(e)) return "null";
  const CharacterViewer& c = *e.viewer.characters;
  std::string json = "{\"selected\": " + std::to_string(c.selected) + ", \"positions\": [";
  for (size_t p = 0; p < c.positions.size(); ++p) {
    const CharacterPosition& pos = c.positions[p];
    // Each position is written as [character, body, face], position 0 first.
    json += (p ? ", [" : "[") + std::to_string(pos.character) + ", " + std::to_string(pos.body) +
            ", " + std::to_string(pos.face) + "]";
  }
  json += "], \"background\": " + std::to_string(c.background);
  json += ", \"fade\": " + std::to_string(c.fade) + ", \"scroll\": " + std::to_string(c.scroll);
  json += ", \"window\": " + std::to_string(int(c.window));
  json += ", \"captions\": [";
  for (size_t r = 0; r < c.captionText.size(); ++r) {
    json += (r ? ", " : "") + JsonString(c.captionText[r]);
  }
  json += "], \"name\": " + JsonString(c.name);
  json += ", \"lines\": [";
  // The current message page's lines are included so the text window's content can be checked with
  // the rest.
  for (size_t i = 0; i < e.message.pageLines.size(); ++i) {
    json += (i ? ", " : "") + JsonString(e.message.pageLines[i]);
  }
  return json + "]}";
}

}  // namespace vesk
