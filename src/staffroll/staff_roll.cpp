#include "staffroll/staff_roll.h"

#include <cstdint>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "text/font_setup.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// Every roll line starts here, below a 480-line screen and inside a 720-line one alike.
constexpr int kLineStartY = 600;
constexpr uint32_t kLineColour = 0xFFFFFFFF;
// The E flag a game sets once the player has seen the roll through; from then on a click
// hurries it.
constexpr int kFastRollFlag = 999;
// ROLLMODE 0 fades the music out with this step.
constexpr int kMusicFadeStep = 4;

void FreeLines(Engine& e) {
  for (RollLine& line : e.roll.lines) ReleaseWindowPicture(e, line.picture);
}

void FreeBackdrops(Engine& e) {
  for (RollBackdrop& b : e.roll.backdrops) {
    ReleaseWindowPicture(e, b.picture);
    b.alpha = 0;
  }
}

int GlyphCell(const Engine& e) {
  const int g = e.settings.messageStyles[0].glyphWidth;
  return g > 2 ? g : 16;
}

// The text rendered into a cleared buffer of text length x g / 2 + 20 by lineHeight + 4, with
// glyphs two pixels smaller than the style-0 cell g.
PixelsHandle RenderLine(Engine& e, std::string_view text) {
  const int g = GlyphCell(e);
  const int width = static_cast<int>(text.size()) * g / 2 + 20;
  const PixelsHandle pixels = CreatePixels(e.platform, width, e.roll.lineHeight + 4);
  PixelBuffer* buf = GetPixelsAddress(e.platform, pixels);
  if (buf == nullptr) return pixels;
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  int x = 0;
  for (uint32_t code : SjisCodes(text)) {
    StampGlyphSized(e, *buf, code, kLineColour, g - 2, x, 0);
    x += (code > 0xFF ? 2 : 1) * g / 2;
  }
  return pixels;
}

}  // namespace

void StartRoll(Engine& e, int centreX, int speed, int lineHeight) {
  RollState& r = e.roll;
  e.vars.scene[kCellWindowShown] = 0;
  FreeLines(e);
  FreeBackdrops(e);
  r.centreX = centreX;
  r.lineHeight = lineHeight > 0 ? lineHeight : 1;
  r.lineInterval = speed * 10;
  r.slotCount = e.sys.screenHeight / r.lineHeight + 10;
  r.lines.assign(static_cast<size_t>(r.slotCount), RollLine{});
  r.nextSlot = r.progress = r.fast = r.ending = r.paused = 0;
  r.current = 0;
  e.sys.rollStepRequest = 1;
  e.game.gameMode = kModeStaffRoll;
  e.vars.scene[kCellMusicOnce] = 1;
  UpdateMenuEnabling(e, 4);
}

void RollTextLine(Engine& e, std::string_view text) {
  RollState& r = e.roll;
  e.sys.rollStepRequest = 0;
  if (r.ending != 0 || r.lines.empty()) return;
  r.nextSlot = (r.nextSlot + 1) % static_cast<int>(r.lines.size());
  RollLine& line = r.lines[static_cast<size_t>(r.nextSlot)];
  ReleaseWindowPicture(e, line.picture);
  if (text.empty()) return;
  AdoptWindowPixels(e, line.picture, RenderLine(e, text));
  line.x = r.centreX - line.picture.width / 2;
  line.y = kLineStartY;
  line.alpha = 1;
}

void RollBackground(Engine& e, std::string_view picture) {
  RollState& r = e.roll;
  r.current = 1 - r.current;
  RollBackdrop& b = r.backdrops[r.current];
  LoadWindowPicture(e, b.picture, picture);
  b.alpha = 0;
}

void RollPause(Engine& e) {
  e.roll.paused = 1;
}

// The backdrop being faded from is dropped; the current one stays so that the end fades the
// picture the roll was showing down to black instead of cutting to black at once.
void EndRoll(Engine& e) {
  RollState& r = e.roll;
  ReleaseWindowPicture(e, r.backdrops[1 - r.current].picture);
  FreeLines(e);
  r.ending = 1;
  FadeOutMusic(e, kMusicFadeStep);
  UpdateMenuEnabling(e, 3);
}

void AbortRoll(Engine& e) {
  FreeLines(e);
  FreeBackdrops(e);
  e.roll.lines.clear();
  e.roll.ending = 0;
  e.sys.rollStepRequest = 0;
  e.vars.scene[kCellMusicOnce] = 0;
  e.game.gameMode = kModeScript;
  FadeOutMusic(e, kMusicFadeStep);
  UpdateMenuEnabling(e, 3);
}

bool RollClick(Engine& e, int) {
  if (TestBit(e.vars.e, kFastRollFlag)) e.roll.fast = 1;
  return true;
}

ScreenRoutes StaffRollScreen() {
  ScreenRoutes r;
  r.press = RollClick;
  r.update = UpdateRoll;
  r.close = AbortRoll;
  r.draw = DrawRoll;
  return r;
}

}  // namespace vesk
