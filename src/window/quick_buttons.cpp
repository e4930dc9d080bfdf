// The quick buttons along the message window: which one the pointer is over, and drawing them in
// their states with the optional hover growth and the shared hover pictures.
#include <algorithm>

#include "core/engine.h"
#include "sound/sound.h"
#include "window/message_window.h"
#include "window/window_cells.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

namespace wc = window_cell;

// Growth is a percentage added to the picture's size. It rises 10 per drawn frame while the button
// is hovered, up to quickButtonHoverGrowth, and falls 5 per frame otherwise.
constexpr int kGrowthRise = 10;
constexpr int kGrowthFall = 5;
constexpr int kHoverSound = 4;

// k is 1-based (1..kQuickButtonCount) and is not range-checked here; the callers check it.
QuickButton& Button(Engine& e, int k) {
  return e.window.buttons[size_t(k - 1)];
}
const QuickButton& Button(const Engine& e, int k) {
  return e.window.buttons[size_t(k - 1)];
}

// A position of (0, 0) means the button is not placed. Such a button is neither drawn nor hit,
// even with its pictures loaded.
bool HasPosition(const Engine& e, int k) {
  const Point16 p = e.settings.quickButtonPositions[size_t(k - 1)];
  return p.x != 0 || p.y != 0;
}

// Top-left of button k in game-screen pixels.
void ButtonOrigin(const Engine& e, int k, int& x, int& y) {
  const Point16 p = e.settings.quickButtonPositions[size_t(k - 1)];
  x = p.x;
  y = p.y;
  // Positions are from the window's corner unless quickButtonsOnScreen is set, in which case they
  // are screen pixels.
  if (e.settings.quickButtonsOnScreen == 0) {
    x += e.vars.scene[wc::kWindowX];
    y += e.vars.scene[wc::kWindowY];
  }
}

// Play kind 2 is recollection. Buttons 5 to 8 then take no hover and are drawn dimmed or hidden,
// as ButtonAlpha sets.
bool InRecollection(const Engine& e) {
  return e.vars.scene[kCellPlayKind] == 2;
}

// The click map lets buttons light up only when it allows them, and no mode allows hover while an
// effect is busy.
bool HoverAllowedInMode(const Engine& e) {
  const GameState& g = e.game;
  const bool mode = g.gameMode == kModeScript || g.gameMode == kModeChoice ||
                    (g.gameMode == kModeClickMap && g.clickMapAllowsButtons != 0);
  return mode && g.effectBusy == 0;
}

// The menu permission and play kind rules that keep a found button from lighting up.
bool HoverRefused(const Engine& e, int k) {
  const auto& s = e.vars.scene;
  const int permission = s[kCellMenuPermission];
  const bool story = s[kCellPlayKind] == 1;
  // Forced auto refuses every button. The skip button lights up only where ToggleSkip would start
  // skipping: on a read line, or with SkipMode 2 or more.
  if (s[kCellForcedAuto] != 0) return true;
  if (k == 1) return s[wc::kLineRead] == 0 && e.vars.settings[wc::kSkipMode] < 2;
  // Buttons 5 and 7 are refused at permission 2, and buttons 6 and 8 at any permission above 0;
  // all four are refused outside play kind 1.
  if (k == 5 || k == 7) return permission == 2 || !story;
  if (k == 6 || k == 8) return permission > 0 || !story;
  return false;
}

// The lowest-numbered button under the pointer decides. If that button is refused, the result is
// 0, and any later button overlapping it is not tried.
int FindHovered(const Engine& e) {
  const int px = e.sys.pointerX, py = e.sys.pointerY;
  for (int k = 1; k <= kQuickButtonCount; ++k) {
    if (k >= 5 && k <= 8 && InRecollection(e)) continue;
    if (QuickButtonContains(e, k, px, py)) return HoverRefused(e, k) ? 0 : k;
  }
  return 0;
}

// Every hover is reset to normal on each update. Skip (1) and auto (4) then take On from skipMode
// and autoMode, and absent buttons stay absent.
void LightModeButtons(Engine& e) {
  for (QuickButton& b : e.window.buttons) {
    if (b.state == kButtonHover) b.state = kButtonNormal;
  }
  QuickButton& skip = Button(e, 1);
  QuickButton& autoMode = Button(e, 4);
  if (skip.state != kButtonAbsent) skip.state = e.game.skipMode ? kButtonOn : kButtonNormal;
  if (autoMode.state != kButtonAbsent) autoMode.state = e.game.autoMode ? kButtonOn : kButtonNormal;
}

// The picture for a state; a button without its B or C picture shows its A picture.
const WindowPicture& StatePicture(const QuickButton& b, int state) {
  // A negative state picks the A picture, and so does any state whose picture is not loaded.
  const WindowPicture& p = b.pictures[size_t(state < 0 ? 0 : state)];
  return p.loaded() ? p : b.pictures[0];
}

// recollectionQuickButtons 1 hides buttons 5 to 8 in recollection, 2 halves their alpha, and other
// values leave them alone. Button 11 is hidden in play kind 1.
int ButtonAlpha(const Engine& e, int k, int alpha) {
  if (k >= 5 && k <= 8 && InRecollection(e)) {
    if (e.settings.recollectionQuickButtons == 1) return 0;
    if (e.settings.recollectionQuickButtons == 2) return alpha / 2;
  }
  if (k == 11 && e.vars.scene[kCellPlayKind] == 1) return 0;
  return alpha;
}

// Example with a maximum of 20: hovering gives 10, 20, 20; leaving then gives 15, 10, 5, 0.
void AdvanceGrowth(Engine& e, int k) {
  QuickButton& b = Button(e, k);
  const int max = e.settings.quickButtonHoverGrowth;
  if (k == e.game.hoveredQuickButton) {
    b.growth = std::min(max, b.growth + kGrowthRise);
  } else {
    b.growth = std::max(0, b.growth - kGrowthFall);
  }
}

void DrawGrown(Engine& e, const WindowPicture& pic, int x, int y, int growth, int alpha) {
  // Scaling is about the centre. Example: a 40 px picture at growth 20 is 48 wide, and left = x +
  // 20 - 24 = x - 4.
  const int w = pic.width * (100 + growth) / 100, h = pic.height * (100 + growth) / 100;
  const int left = x + pic.width / 2 - w / 2 + e.sys.pictureOffsetX;
  const int top = y + pic.height / 2 - h / 2 + e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kAlpha, alpha);
  DrawImageStretched(e.platform, left, top, left + w, top + h, pic.image, true);
}

void DrawButton(Engine& e, int k, int alpha, bool shared) {
  const QuickButton& b = Button(e, k);
  int x = 0, y = 0;
  ButtonOrigin(e, k, x, y);
  // A grown button draws its state picture scaled and without the hover offset; DrawSharedHover
  // skips grown buttons.
  if (b.growth > 0) return DrawGrown(e, StatePicture(b, b.state), x, y, b.growth, alpha);
  // With shared hover pictures, a hovered button shows its A picture, and the hover is laid over
  // it later; On still shows the On picture.
  if (shared) {
    DrawWindowPicture(e, StatePicture(b, b.state == kButtonOn ? kButtonOn : 0), x, y, alpha);
    return;
  }
  if (b.state == kButtonHover) {
    x += e.systemDefinition.quickButtonHoverOffset.x;
    y += e.systemDefinition.quickButtonHoverOffset.y;
  }
  DrawWindowPicture(e, StatePicture(b, b.state), x, y, alpha);
}

// Drawn after all the buttons so that it lies on top. Button 2 has its own hover picture, and a
// button that ButtonAlpha hides gets no hover.
void DrawSharedHover(Engine& e, int alpha) {
  const int k = e.game.hoveredQuickButton;
  if (k < 1 || k > kQuickButtonCount || Button(e, k).growth > 0) return;
  if (ButtonAlpha(e, k, alpha) == 0) return;
  int x = 0, y = 0;
  ButtonOrigin(e, k, x, y);
  const WindowPicture& hover = k == 2 ? e.window.sharedHover2 : e.window.sharedHover;
  DrawWindowPicture(e, hover, x + e.systemDefinition.quickButtonHoverOffset.x,
                    y + e.systemDefinition.quickButtonHoverOffset.y, alpha);
}

}  // namespace

// The hit box is the A picture's size, however large the B or C picture or the grown drawing is.
bool QuickButtonContains(const Engine& e, int k, int x, int y) {
  if (k < 1 || k > kQuickButtonCount) return false;
  const QuickButton& b = Button(e, k);
  if (b.state == kButtonAbsent || !HasPosition(e, k)) return false;
  int bx = 0, by = 0;
  ButtonOrigin(e, k, bx, by);
  const WindowPicture& a = b.pictures[0];
  return x >= bx && y >= by && x < bx + a.width && y < by + a.height;
}

void UpdateQuickButtonHover(Engine& e) {
  // While the window is hidden or a backlog or later overlay is up, button states and the hovered
  // button stay untouched.
  if (e.vars.scene[kCellWindowShown] == 0 || e.game.overlayScreen >= kOverlayBacklogWindow) return;
  LightModeButtons(e);
  const int k = HoverAllowedInMode(e) ? FindHovered(e) : 0;
  if (k != 0) Button(e, k).state = kButtonHover;
  // The hover sound plays only when the pointer moves onto a different button, not each frame
  // while it rests on one.
  if (k != 0 && k != e.game.hoveredQuickButton) PlaySystemEffect(e, kHoverSound);
  e.game.hoveredQuickButton = k;
}

void DrawQuickButtons(Engine& e, int alpha) {
  const bool shared = e.systemDefinition.quickButtonType == 1;
  for (int k = 1; k <= kQuickButtonCount; ++k) {
    if (Button(e, k).state == kButtonAbsent || !HasPosition(e, k)) continue;
    // Growth advances before the alpha check, so buttons that ButtonAlpha hides still grow and
    // shrink.
    if (e.settings.quickButtonHoverGrowth > 0) AdvanceGrowth(e, k);
    const int a = ButtonAlpha(e, k, alpha);
    if (a > 0) DrawButton(e, k, a, shared);
  }
  if (shared) DrawSharedHover(e, alpha);
}

}  // namespace vesk
