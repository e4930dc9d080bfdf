// The battle's frame and input: everything drawn in layout pixels from the centred origin, then
// the fight advanced by the frames due; the pointer picks a button, a press attacks or guards.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "battle/battle.h"
#include "battle/battle_internal.h"
#include "core/engine.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

// A rectangle in layout pixels; Inside treats right and bottom as exclusive.
struct ButtonRect {
  int left, top, right, bottom;
};

// Buttons 1..4 attack, 5 the special (level-5) attack, 6 guard.
constexpr std::array<ButtonRect, 6> kButtons = {{
    {462, 527, 561, 626},
    {462, 423, 561, 522},
    {462, 318, 561, 417},
    {462, 214, 561, 313},
    {395, 32, 626, 211},
    {389, 649, 634, 764},
}};
constexpr int kGuardButton = 6;

// The charge gauge and the wind-up bar share this height and bottom edge.
constexpr int kGaugeHeight = 411;
constexpr int kGaugeBottom = 626;
constexpr int kChargeX = 400, kChargeWidth = 32;
constexpr int kWindUpLeft = 592, kWindUpRight = 624;
constexpr int kHpWidth = 357, kHpHeight = 26, kHpY = 24, kHpLeftX = 38, kHpRightX = 629;
constexpr int kPlateY = 61, kPlateLeftX = 72, kPlateRightX = 700;
constexpr int kDigitHeight = 45, kDigitWidth = 30, kTimesX = 314, kPointX = 300, kPointWidth = 10;
constexpr int kFlashY = 118, kFlashLeftX = 10, kFlashRightX = 637;

// Draws at layout position (x, y): the centred origin and the window's picture offset added.
class BattleCanvas {
 public:
  explicit BattleCanvas(Engine& e)
      : p_(e.platform),
        x0_(BattleOriginX(e) + e.sys.pictureOffsetX),
        y0_(BattleOriginY(e) + e.sys.pictureOffsetY) {}
  void Picture(const WindowPicture& pic, int x, int y, bool alpha) {
    if (pic.loaded()) DrawImage(p_, x0_ + x, y0_ + y, pic.image, alpha);
  }
  void Part(const WindowPicture& pic, int x, int y, int sx, int sy, int w, int h) {
    // A zero or negative size draws nothing, which is how empty gauges and bars are left out.
    if (pic.loaded() && w > 0 && h > 0)
      DrawImagePart(p_, x0_ + x, y0_ + y, sx, sy, w, h, pic.image, true);
  }
  void Box(int left, int top, int right, int bottom, uint32_t rgb) {
    FillRect(p_, x0_ + left, y0_ + top, x0_ + right, y0_ + bottom, (rgb >> 16) & 0xFF,
             (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  void Alpha(int alpha) { SetBlendMode(p_, BlendMode::kAlpha, alpha); }
  void Opaque() { SetBlendMode(p_, BlendMode::kNone, 255); }

 private:
  Platform& p_;
  int x0_, y0_;
};

// value x height / total, 0 when there is no total to measure against.
int Share(int64_t value, int height, int64_t total) {
  // The product is taken in 64 bits; e.g. a charge of 500 of 1000 on a height of 411 gives 205.
  return total > 0 ? static_cast<int>(value * height / total) : 0;
}

int ButtonState(const Engine& e, int button) {
  const BattleState& b = e.battle;
  const bool hovered = b.hovered == button;
  // States: 0 unavailable, 1 available, 2 hovered, 3 hovered with the left button down; the guard
  // button only ever shows 0 or 2.
  if (button == kGuardButton) return hovered ? 2 : 0;
  // Buttons 1 to 5 are available up to the current charge level.
  if (button > b.chargeLevel) return 0;
  if (!hovered) return 1;
  return (e.sys.mouseButtons & 1) ? 3 : 2;
}

const WindowPicture& ButtonPicture(const BattleState& b, int button, int state) {
  const BattlePictures& p = b.pictures;
  const BattleButtonPictures& set = button == kGuardButton ? p.guardButton
                                    : button == 5          ? p.specialButton
                                                           : p.attackButton;
  return set[static_cast<size_t>(state)];
}

void DrawGauges(BattleCanvas& c, const BattleState& b) {
  const int g = Share(b.charge, kGaugeHeight, b.def.chargeMax);
  if (g > 0) {
    // The strip is cut from the gauge picture's bottom, so a fuller charge reveals more of it
    // upward from kGaugeBottom.
    c.Part(b.pictures.chargeGauge, kChargeX, kGaugeBottom - g, 0, kGaugeHeight - g, kChargeWidth,
           g);
  }
  // The wind-up bar shrinks as windUp falls from the current attack's delay to 0, drawn in that
  // attack's colour.
  const int d = std::max(0, Share(b.windUp, kGaugeHeight, Nth(b.def.attackDelay, b.attack)));
  c.Box(kWindUpLeft, kGaugeBottom - d, kWindUpRight, kGaugeBottom,
        Nth(b.def.attackColour, b.attack));
}

void DrawHitPoints(BattleCanvas& c, const BattleState& b, int64_t frame) {
  c.Part(b.pictures.hpLeft, kHpLeftX, kHpY, 0, 0, Share(b.playerHp, kHpWidth, b.playerHpMax),
         kHpHeight);
  // Blinks once a level-5 attack is allowed.
  if (b.opponentHp > Nth(b.def.attackPower, 5) || (frame & 8) != 0) {
    // When blinking, bit 3 of the frame counter shows the bar for eight frames and hides it for
    // the next eight.
    c.Part(b.pictures.hpRight, kHpRightX, kHpY, 0, 0,
           Share(b.opponentHp, kHpWidth, b.opponentHpMax), kHpHeight);
  }
}

void DrawCombo(BattleCanvas& c, const BattleState& b) {
  // Multipliers are in tenths; nothing is shown at the start of a combo or at a factor of 1.0 or
  // below.
  if (b.comboIndex == 0 || b.multiplier <= 10) return;
  const WindowPicture& digits = b.pictures.digits;
  const int x = b.def.comboX, y = b.def.comboY;
  // E.g. 15 draws the glyph at kTimesX, digit 1, the point, then digit 5, each digit cut at 30
  // times its value in the strip; anything above 99 shows 99.
  const int m = std::min(b.multiplier, 99);
  c.Part(digits, x, y, kTimesX, 0, kDigitWidth, kDigitHeight);
  c.Part(digits, x + 30, y, kDigitWidth * (m / 10), 0, kDigitWidth, kDigitHeight);
  c.Part(digits, x + 60, y, kPointX, 0, kPointWidth, kDigitHeight);
  c.Part(digits, x + 70, y, kDigitWidth * (m % 10), 0, kDigitWidth, kDigitHeight);
}

void DrawBattle(Engine& e) {
  const BattleState& b = e.battle;
  const BattlePictures& p = b.pictures;
  BattleCanvas c(e);
  // Drawn back to front: the background without alpha, then fighters, frame and plates blended,
  // then gauges, bars, buttons and combo on top.
  c.Opaque();
  c.Picture(p.background, 0, 0, false);
  c.Picture(p.fighters, 0, 0, true);
  c.Picture(p.frame, 0, 0, true);
  c.Picture(p.plateLeft, kPlateLeftX, kPlateY, true);
  c.Picture(p.plateRight, kPlateRightX, kPlateY, true);
  DrawGauges(c, b);
  DrawHitPoints(c, b, e.sys.frameCounter);
  for (int button = 1; button <= static_cast<int>(kButtons.size()); ++button) {
    const ButtonRect& r = kButtons[static_cast<size_t>(button - 1)];
    c.Picture(ButtonPicture(b, button, ButtonState(e, button)), r.left, r.top, true);
  }
  DrawCombo(c, b);
}

// A hit flash fades over its last frames: alpha 32 a frame left, at most 255.
void DrawFlash(BattleCanvas& c, const WindowPicture& pic, int x, int& counter) {
  if (counter == 0) return;
  // A counter of 8 gives 256, clamped to 255; 4 gives 128; 1 gives 32.
  c.Alpha(std::min(255, 32 * counter));
  c.Picture(pic, x, kFlashY, true);
  --counter;
  // Puts back opaque drawing for whatever follows.
  c.Opaque();
}

void AdvanceBattle(Engine& e) {
  BattleState& b = e.battle;
  // One frame plus any frames reported missed; every two frames owed run one step, so a
  // framesBehind of 3 adds 4 and runs two steps. A step that ends the fight stops the loop.
  b.stepAccumulator += 1 + std::max(0, e.sys.framesBehind);
  while (b.stepAccumulator >= 2 && !b.ended) {
    b.stepAccumulator -= 2;
    RunBattleStep(e);
  }
  BattleCanvas c(e);
  // The flashes are drawn after the steps, so a hit from this frame shows at once.
  DrawFlash(c, b.pictures.flashRight, kFlashRightX, b.opponentFlash);
  DrawFlash(c, b.pictures.flashLeft, kFlashLeftX, b.playerFlash);
}

bool Inside(const ButtonRect& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void DrawHookOverlay(Engine& e) {
  // Only puts the blend mode back to opaque.
  SetBlendMode(e.platform, BlendMode::kNone, 255);
}

}  // namespace

void UpdateBattleFrame(Engine& e) {
  BattleState& b = e.battle;
  if (!b.running) return;
  DrawBattle(e);
  // While a symbol animation blocks, the fight stands still and only the symbols are drawn.
  if (e.game.emotionBlocking != 0) {
    DrawSymbols(e, 0);
    DrawSymbols(e, 1);
    return;
  }
  // A chosen attack lands only once its animation no longer blocks, and that frame does nothing
  // else.
  if (b.chosenLevel != 0) {
    ResolvePlayerAttack(e, b.chosenLevel);
    b.chosenLevel = 0;
    return;
  }
  // An ended fight closes once its final symbol no longer blocks.
  if (b.ended) return CloseBattle(e);
  AdvanceBattle(e);
}

void HoverBattleButton(Engine& e) {
  // The pointer in layout coordinates; the first rectangle holding it wins, and 0 means none.
  const int x = e.sys.pointerX - BattleOriginX(e), y = e.sys.pointerY - BattleOriginY(e);
  auto it = std::find_if(kButtons.begin(), kButtons.end(),
                         [x, y](const ButtonRect& r) { return Inside(r, x, y); });
  e.battle.hovered = it == kButtons.end() ? 0 : static_cast<int>(it - kButtons.begin()) + 1;
}

bool PressBattleButton(Engine& e, int) {
  BattleState& b = e.battle;
  const int button = b.hovered;
  if (button == 0) return true;
  // The guard starts even when an attack would be refused below.
  if (button == kGuardButton) b.guard = 1;
  // A finished fight takes no further attack while its last animation plays out.
  if (e.game.emotionBlocking != 0 || b.phase != 0 || b.playerHp <= 0 || b.ended) return true;
  // The guard button never attacks, and levels above the charge level are refused.
  if (button > 5 || button > b.chargeLevel) return true;
  // Zeroing the level shows every attack button as unavailable until the next step works it out
  // again.
  b.chargeLevel = 0;
  b.chosenLevel = button;
  // Plays "QOR_A" plus the level, e.g. "QOR_A3"; UpdateBattleFrame resolves the attack once it
  // stops blocking.
  StartBattleSymbol(e, "QOR_A" + std::to_string(button));
  return true;
}

bool ReleaseBattleButton(Engine& e, int) {
  // Any release ends the guard.
  e.battle.guard = 0;
  return true;
}

ScreenRoutes BattleScreen() {
  ScreenRoutes r;
  r.press = PressBattleButton;
  r.release = ReleaseBattleButton;
  r.move = HoverBattleButton;
  r.close = CloseBattle;
  r.draw = UpdateBattleFrame;
  return r;
}

ScreenRoutes TitleHookScreen() {
  ScreenRoutes r;
  r.draw = DrawHookOverlay;
  return r;
}

}  // namespace vesk
