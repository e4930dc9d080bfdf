// The roll's movement each frame and its drawing.
#include "core/engine.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "sound/sound_state.h"
#include "staffroll/staff_roll.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// Each step adds this to progress; the script is stepped once progress passes lineInterval. Speed
// 50 gives 500, passed on the fourth step (664).
constexpr int kProgressPerStep = 166;
// Steps per frame once a click has hurried the roll.
constexpr int kFastSteps = 30;
// Below this height a line fades out as it nears the top: alpha = y x 2.
constexpr int kFadeOutY = 128;

// Each step moves a line up one pixel (unless paused) and fades it in by 2. Below y 128 the alpha
// follows y x 2 down to 0, and the picture is freed at the top.
void MoveLine(Engine& e, RollLine& line, bool paused) {
  if (!line.picture.loaded()) return;
  if (!paused) --line.y;
  if (line.alpha < 255) line.alpha += 2;
  if (line.y < kFadeOutY) line.alpha = line.y * 2;
  if (line.y <= 0) ReleaseWindowPicture(e, line.picture);
}

void RollStep(Engine& e) {
  RollState& r = e.roll;
  r.progress += kProgressPerStep;
  for (RollLine& line : r.lines) MoveLine(e, line, r.paused != 0);
  RollBackdrop& now = r.backdrops[r.current];
  RollBackdrop& before = r.backdrops[1 - r.current];
  // The backdrops cross-fade one alpha unit per step, 255 steps in all.
  if (now.alpha < 255) ++now.alpha;
  if (before.alpha > 0) --before.alpha;
  if (r.progress > r.lineInterval) {
    e.sys.rollStepRequest = 1;
    r.progress = 0;
  }
}

int StepsThisFrame(Engine& e) {
  if (e.roll.ending != 0) return 1;
  if (e.roll.fast != 0) return kFastSteps;
  // Frames the tick fell behind are made up here and then cleared.
  const int steps = 1 + e.sys.framesBehind;
  e.sys.framesBehind = 0;
  return steps;
}

// The fade has reached black: the scene comes back and the script goes on in mode 1.
void FinishRoll(Engine& e) {
  RollState& r = e.roll;
  for (RollBackdrop& b : r.backdrops) ReleaseWindowPicture(e, b.picture);
  r.lines.clear();
  RefreshPresentation(e, false);
  RestoreScene(e);
  e.game.gameMode = kModeScript;
  e.vars.scene[kCellMusicOnce] = 0;
  r.ending = 0;
  e.game.waitKind = 0;
}

}  // namespace

void UpdateRoll(Engine& e) {
  const int steps = StepsThisFrame(e);
  for (int i = 0; i < steps; ++i) RollStep(e);
  // During the final fade no further script step is asked for.
  if (e.roll.ending != 0) e.sys.rollStepRequest = 0;
}

void DrawRoll(Engine& e) {
  RollState& r = e.roll;
  // The final fade scales every alpha by f, from 255 down to 0 over 256 frames; the backdrop being
  // faded from lies opaque underneath.
  const int f = r.ending != 0 ? 256 - r.ending : 256;
  const RollBackdrop& before = r.backdrops[1 - r.current];
  const RollBackdrop& now = r.backdrops[r.current];
  DrawWindowPicture(e, before.picture, 0, 0, 255);
  DrawWindowPicture(e, now.picture, 0, 0, f * now.alpha / 256);
  for (const RollLine& line : r.lines) {
    DrawWindowPicture(e, line.picture, line.x, line.y, f * line.alpha / 256);
  }
  if (r.ending == 0) return;
  // Once ending passes 256 the screen is black and the roll finishes.
  if (++r.ending > 256) FinishRoll(e);
}

}  // namespace vesk
