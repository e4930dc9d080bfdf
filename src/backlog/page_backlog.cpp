// The in-window backlog: a past page shown on the normal game screen with its background,
// characters, speaker and first voice, over a snapshot of the live scene that closing puts back.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "backlog/backlog.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"
#include "platform/sjis_chars.h"
#include "sound/sound.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

constexpr int kCellReadSpeakerColour = 35;  // backlog text and speaker
// Effect number passed to every layer change made while browsing and on closing.
constexpr int kInstantEffect = 4;

uint32_t ReadColour(const Engine& e) {
  return static_cast<uint32_t>(e.vars.scene[kCellReadSpeakerColour]) & 0xFFFFFFu;
}

// Fields between commas; an empty text has none.
std::vector<std::string> Fields(std::string_view text) {
  // Unlike the full-screen backlog's splitter, empty fields are kept: "a,,b" gives "a", "", "b",
  // and a trailing comma adds an empty last field.
  std::vector<std::string> out;
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t comma = FindFirstShiftJisOf(text, ",", start);
    // With comma at npos the length runs past the end, so substr takes the rest.
    out.emplace_back(text.substr(start, comma - start));
    if (comma == std::string_view::npos) return out;
    start = comma + 1;
  }
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int Number(const std::string& field) {
  // A field with no leading number gives 0.
  return static_cast<int>(std::strtol(field.c_str(), nullptr, 10));
}

std::vector<std::string> SplitPageLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  // Always yields at least one line, and a final feed adds an empty last line.
  for (size_t feed; (feed = text.find('\n', start)) != std::string::npos; start = feed + 1) {
    lines.push_back(text.substr(start, feed - start));
  }
  lines.push_back(text.substr(start));
  return lines;
}

// Copies every part of the live scene that showing a page changes, for ClosePageBacklog to put
// back.
void TakeSnapshot(Engine& e) {
  PageBacklogSnapshot& s = e.backlogView.page;
  const auto& cells = e.vars.scene;
  const GraphicsState& g = e.graphics;
  s.colour = e.message.colour;
  s.pageLines = e.message.pageLines;
  s.background = g.background.name;
  s.zoomMode = cells[kCellBackgroundMode];
  s.zoom = cells[kCellZoom];
  s.zoomCentreX = cells[kCellZoomCentreX];
  s.zoomCentreY = cells[kCellZoomCentreY];
  s.overlay = g.overlay.name;
  s.faceShown = e.window.face.shown;
  s.face = e.window.face.name;
  s.speaker = e.message.speaker;
  s.speakerColour = e.message.speakerColour;
  s.plateState = e.window.namePlate.state;
  s.characterCount = g.characterCount;
  for (size_t i = 0; i < s.characters.size(); ++i) s.characters[i] = g.layoutNames[i];
  s.characterLine = g.layoutScriptLine;
  s.windowShown = cells[kCellWindowShown];
}

// Lays the named characters out, or takes every character away when there are none (laying out
// a count of 0 would leave the ones shown before).
void ShowCharacters(Engine& e, const std::vector<std::string>& names, int scriptLine) {
  if (names.empty()) {
    ClearShownCharacters(e);
    return;
  }
  SetCharacterCount(e, static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) SetCharacterName(e, static_cast<int>(i), names[i]);
  SetCharacters(e, kInstantEffect);
  e.graphics.layoutScriptLine = scriptLine;
}

void ShowPageScene(Engine& e, const std::string& scene) {
  const std::vector<std::string> f = Fields(scene);
  auto& cells = e.vars.scene;
  // A scene entry is background, zoom, centre x, centre y. A non-zero zoom with all four fields
  // turns a plain background into a zoom request; otherwise a zoom in progress is set to cancel.
  if (f.size() >= 4 && Number(f[1]) != 0) {
    if (cells[kCellBackgroundMode] == kBgPlain) cells[kCellBackgroundMode] = kBgZoomRequested;
    cells[kCellZoom] = Number(f[1]);
    cells[kCellZoomCentreX] = Number(f[2]);
    cells[kCellZoomCentreY] = Number(f[3]);
  } else if (cells[kCellBackgroundMode] != kBgPlain) {
    cells[kCellBackgroundMode] = kBgZoomCancelling;
  }
  // The background is set after the zoom cells; an entry with no fields leaves it unchanged.
  if (!f.empty()) SetBackground(e, f[0], kInstantEffect);
}

void ShowPageCharacters(Engine& e, const std::string& entry) {
  std::vector<std::string> names;
  int line = 0;
  for (const std::string& field : Fields(entry)) {
    // A field starting with a digit is the script line, the last such field winning; every other
    // field, empty ones included, takes a name slot until all five are filled.
    if (!field.empty() && IsDigit(field[0])) {
      line = Number(field);
    } else if (names.size() < kBacklogLayoutSlots) {
      names.push_back(field);
    }
  }
  ShowCharacters(e, names, line);
}

void ShowPageSpeaker(Engine& e, const std::string& entry) {
  const std::vector<std::string> f = Fields(entry);
  // Only the first voice is replayed; an empty entry gives an empty speaker name.
  if (f.size() > 1 && !f[1].empty()) PlayVoice(e, f[1]);
  SetSpeaker(e, f.empty() ? std::string() : f[0], ReadColour(e));
}

// The screen changes layers with the instant effect, which asks the script to yield; the script
// is not running under the backlog, so that request must not outlive it.
void DropYieldRequest(Engine& e) {
  e.game.yieldRequest = 0;
}

void ShowPage(Engine& e, size_t k) {
  const BacklogPages& b = e.backlog;
  e.message.colour = ReadColour(e);
  // All four lists are read at the same index, so text, scene, characters and speaker come from
  // one page.
  RelayoutPage(e, SplitPageLines(b.texts[k]));
  ShowPageScene(e, b.scenes[k]);
  ShowPageCharacters(e, b.characters[k]);
  ShowPageSpeaker(e, b.speakers[k]);
  // Runs last, after every layer change above may have asked for a yield.
  DropYieldRequest(e);
}

size_t PageCount(const Engine& e) {
  const BacklogPages& b = e.backlog;
  // Only pages present in all four lists count.
  return std::min({b.texts.size(), b.scenes.size(), b.characters.size(), b.speakers.size()});
}

void ShowOffset(Engine& e) {
  // Offset 1 is the newest page, index count - 1; an offset equal to the count is the oldest,
  // index 0.
  ShowPage(e, PageCount(e) - static_cast<size_t>(e.backlogView.offset));
}

// The zoom cells of the snapshot; the mode ends a zoom the shown page started or asks again for
// the one it ended.
void RestoreZoom(Engine& e, const PageBacklogSnapshot& s) {
  // A plain scene on opening with a zoomed page now shown is cancelled; a zoomed scene on opening
  // with a plain page now shown is requested again; otherwise the saved mode is copied.
  auto& cells = e.vars.scene;
  const bool hadZoom = s.zoomMode != kBgPlain;
  const bool showsZoom = cells[kCellBackgroundMode] != kBgPlain;
  if (!hadZoom && showsZoom) {
    cells[kCellBackgroundMode] = kBgZoomCancelling;
  } else if (hadZoom && !showsZoom) {
    cells[kCellBackgroundMode] = kBgZoomRequested;
  } else {
    cells[kCellBackgroundMode] = s.zoomMode;
  }
  cells[kCellZoom] = s.zoom;
  cells[kCellZoomCentreX] = s.zoomCentreX;
  cells[kCellZoomCentreY] = s.zoomCentreY;
}

void RestoreCharacters(Engine& e, const PageBacklogSnapshot& s) {
  std::vector<std::string> names;
  // The saved count is capped at the five slots; a count of 0 clears the characters.
  for (int i = 0; i < s.characterCount && i < kBacklogLayoutSlots; ++i) {
    names.push_back(s.characters[static_cast<size_t>(i)]);
  }
  ShowCharacters(e, names, s.characterLine);
}

}  // namespace

void OpenPageBacklog(Engine& e) {
  GameState& g = e.game;
  // Only in the script to click-map modes, with no overlay above the hidden window and at least
  // one stored page.
  if (g.gameMode < kModeScript || g.gameMode > kModeClickMap) return;
  if (g.overlayScreen > kOverlayWindowHidden || PageCount(e) == 0) return;
  UpdateMenuEnabling(e, 3);
  // Text still appearing is finished before the snapshot is taken.
  if (TextBeingDrawn(e)) FinishTextDisplay(e);
  g.overlayScreen = kOverlayBacklogWindow;
  TakeSnapshot(e);
  // The live overlay and face are hidden; the face name is cleared after the snapshot, which still
  // holds it.
  SetOverlay(e, "", kNoEffect);
  ClearFace(e);
  e.window.face.name.clear();
  // The window is forced shown; the snapshot holds the earlier value for closing.
  e.vars.scene[kCellWindowShown] = 1;
  e.backlogView.offset = 1;
  ShowOffset(e);
}

void ClosePageBacklog(Engine& e) {
  if (e.game.overlayScreen != kOverlayBacklogWindow) return;
  const PageBacklogSnapshot s = e.backlogView.page;
  // The face comes back only if it was shown on opening.
  if (s.faceShown) SetFace(e, s.face, 0);
  SetOverlay(e, s.overlay, 0);
  e.message.colour = s.colour;
  RelayoutPage(e, s.pageLines);
  RestoreZoom(e, s);
  SetBackground(e, s.background, kInstantEffect);
  RestoreCharacters(e, s);
  SetSpeaker(e, s.speaker, s.speakerColour);
  e.window.namePlate.state = s.plateState;  // a plate kept from the page before stays kept
  e.vars.scene[kCellWindowShown] = s.windowShown;
  // The restoring calls above change layers with the instant effect too.
  DropYieldRequest(e);
  e.game.overlayScreen = kOverlayNone;
  SetSkipping(e, false, false);
  UpdateMenuEnabling(e, 0);
}

void PageBacklogWheel(Engine& e, int notches) {
  int& offset = e.backlogView.offset;
  if (notches > 0) {
    // Older stops at the oldest page, and newer past the newest closes; each call moves one page
    // whatever the notch count.
    if (static_cast<size_t>(offset) >= PageCount(e)) return;
    ++offset;
    ShowOffset(e);
  } else if (notches < 0) {
    if (offset < 2) return ClosePageBacklog(e);
    --offset;
    ShowOffset(e);
  }
}

void PageBacklogClick(Engine& e, bool left, bool right) {
  if (right) return ClosePageBacklog(e);
  // A left click is one notch toward newer, so on the newest page it closes.
  if (left) PageBacklogWheel(e, -1);
}

ScreenRoutes PageBacklogScreen() {
  ScreenRoutes r;
  // Only press, wheel and close are routed; no move, draw or update route is set.
  r.press = [](Engine& e, int buttons) {
    PageBacklogClick(e, (buttons & 1) != 0, (buttons & 2) != 0);
    return true;
  };
  r.wheel = [](Engine& e) {
    PageBacklogWheel(e, e.sys.wheelNotches);
    return true;
  };
  r.close = ClosePageBacklog;
  return r;
}

}  // namespace vesk
