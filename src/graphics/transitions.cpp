// Starting, advancing and ending transitions: the frame before a change is captured and drawn
// over the new scene with shrinking coverage, by cross-fade, rule wipe, blinds or iris.
#include "graphics/transitions.h"

#include <algorithm>

#include "core/engine.h"
#include "graphics/rules.h"
#include "graphics/transitions_shapes.h"

namespace vesk {

namespace {

// Generated-rule effects: the rule type each one builds.
int GeneratedRuleType(int effect) {
  // Only effects 15, 16 and 19..24 build a generated rule; every other effect gets -1.
  switch (effect) {
    case 15:
      return 0;
    case 16:
      return 1;
    case 19:
      return 2;
    case 20:
      return 3;
    case 21:
      return 5;
    case 22:
      return 8;
    case 23:
      return 9;
    case 24:
      return 7;
    default:
      return -1;
  }
}

bool IsShapeEffect(int effect) {
  return (effect >= 11 && effect <= 14) || effect == 17 || effect == 18;
}

bool IsCountdownEffect(int effect) {
  return (effect >= 1 && effect <= 3) || (effect >= 5 && effect <= 10) ||
         GeneratedRuleType(effect) >= 0;
}

bool EffectsMadeInstant(Engine& e) {
  // Skip mode or G62 makes effects instant, unless scene cell 3 is nonzero.
  const bool instant = e.game.skipMode != 0 || e.vars.settings[kSettingInstantEffects] != 0;
  return instant && e.vars.scene[kCellEffectsWhileSkipping] == 0;
}

// The generated-rule speed: units per frame for transition speed 0..4.
int RuleStep(int speed) {
  // Out-of-range speeds are clamped. Speed 0 takes 8 per frame, so 255 drops below 0 after 32
  // frames.
  static constexpr int kSteps[] = {8, 16, 4, 2, 1};
  return kSteps[std::clamp(speed, 0, 4)];
}

void CaptureFrame(Engine& e) {
  TransitionState& t = e.effects.transition;
  ReleaseImage(e.platform, t.captured);
  const int ox = e.sys.pictureOffsetX;
  const int oy = e.sys.pictureOffsetY;
  const int w = e.sys.screenWidth;
  const int h = e.sys.screenHeight;
  t.captured = CaptureScreen(e.platform, ox, oy, ox + w, oy + h);
  // A failed capture is tried once more. If that also fails, there is no captured image.
  if (t.captured == kNoHandle) t.captured = CaptureScreen(e.platform, ox, oy, ox + w, oy + h);
}

void Begin(Engine& e, int effect, int progress, int total) {
  TransitionState& t = e.effects.transition;
  t.effect = effect;
  t.progress = progress;
  t.total = total;
  // This is 2 while cell 3 is 0, and 1 when it is 1.
  e.game.effectBusy = 2 - e.vars.scene[kCellEffectsWhileSkipping];
}

int FramesDue(Engine& e) {
  // Returns at least 1, so every call advances. Frames the loop fell behind on are caught up in
  // one step.
  return std::max(e.sys.framesBehind, 1);
}

// Progress after one frame; true when the transition has run its course.
bool Advance(Engine& e, TransitionState& t) {
  const int k = FramesDue(e);
  const int e_ = t.effect;
  // The fades of 126 and 127 lose 17 per call, whatever the frames due. Effect 130 (total 300)
  // ends on the 18th frame, at -6.
  if (e_ == kEffectRuleFade || e_ == kEffectTimedFade) {
    t.progress -= 17;
    return t.progress <= 0;
  }
  if (IsShapeEffect(e_)) {
    t.progress += k;
    return ShapeFinished(e, t);
  }
  int step = 0;
  switch (e_) {
    case 1:
      step = 32 * k;
      break;
    case 2:
    case 5:
    case 8:
      step = 16 * k;
      break;
    case 6:
    case 9:
      step = 8 * k;
      break;
    case 3:
    case 7:
      step = 4 * k;
      break;
    case 10:
      // The first frame due counts 4 and each further frame counts 8.
      step = 4 + 8 * (k - 1);
      break;
    default:
      step = RuleStep(e.vars.scene[kCellTransitionSpeed]) * k;
      break;
  }
  t.progress -= step;
  // Countdown effects end only below 0, so a progress of exactly 0 is still drawn once.
  return t.progress < 0;
}

// Draws the captured frame over the scene as the effect and its progress say.
void DrawCaptured(Engine& e, const TransitionState& t) {
  Platform& p = e.platform;
  const int ox = e.sys.pictureOffsetX;
  const int oy = e.sys.pictureOffsetY;
  const int effect = t.effect;
  SetBlendMode(p, BlendMode::kAlpha, 255);
  if (effect >= 1 && effect <= 3) {
    SetBlendMode(p, BlendMode::kAlpha, t.progress);
    DrawImage(p, ox, oy, t.captured, false);
  } else if (effect == kEffectTimedFade) {
    SetBlendMode(p, BlendMode::kAlpha, t.progress * 255 / t.total);
    DrawImage(p, ox, oy, t.captured, false);
  } else if (effect >= 5 && effect <= 10) {
    // The border is 255 - progress, so it rises as the progress counts down. Effects 5..7 pass 64
    // and effects 8..10 pass 1.
    DrawImageThroughRule(p, ox, oy, t.captured, t.fileRule, 255 - t.progress, effect <= 7 ? 64 : 1,
                         false);
  } else if (effect == kEffectRuleFade) {
    DrawImageThroughRule(p, ox, oy, t.captured, t.fileRule, 255 - t.progress * 255 / t.total, 64,
                         false);
  } else if (GeneratedRuleType(effect) >= 0) {
    DrawImageThroughRule(p, ox, oy, t.captured, t.generatedRule, 255 - t.progress, 64, false);
  } else if (IsShapeEffect(effect)) {
    DrawShape(e, t);
  }
  // The blend mode goes back to full alpha so later drawing is not faded.
  SetBlendMode(p, BlendMode::kAlpha, 255);
}

}  // namespace

bool StartTransition(Engine& e, int effect) {
  // Effect 4 only stops the script for this frame; nothing is captured.
  if (effect == 4) return true;
  // With no effect, or with instant effects, nothing is captured and the script goes on.
  if (effect == 0 || effect == -1 || EffectsMadeInstant(e)) return false;
  TransitionState& t = e.effects.transition;
  // The cut-short mark is cleared before any new transition starts.
  e.vars.scene[kCellTransitionCut] = 0;
  CaptureFrame(e);
  if (effect >= 128) {
    // Effect 128 gives 100 units and 129 gives 200.
    const int total = effect * 100 - 12700;
    Begin(e, kEffectTimedFade, total, total);
  } else if (IsCountdownEffect(effect)) {
    Begin(e, effect, 255, 0);
    const int type = GeneratedRuleType(effect);
    if (type >= 0) BuildRule(e, type);
  } else if (IsShapeEffect(effect)) {
    Begin(e, effect, 0, 0);
  } else {
    // Not an effect we know (126 and 127 only come from MFADE and 128+): the change shows at once.
    t.effect = 0;
    EndTransition(e, false);
  }
  return true;
}

void StartRuleFade(Engine& e, int ms, std::string_view name) {
  LoadRulePicture(e, name);
  e.vars.scene[kCellTransitionCut] = 0;
  CaptureFrame(e);
  if (ms <= 0) {
    EndTransition(e, false);  // nothing to fade over; a zero total would divide by zero
    return;
  }
  Begin(e, kEffectRuleFade, ms, ms);
}

void EndTransition(Engine& e, bool cutShort) {
  TransitionState& t = e.effects.transition;
  t.effect = 0;
  e.game.effectBusy = 0;
  ReleaseImage(e.platform, t.captured);
  t.captured = kNoHandle;
  // The speed cell is reset, so the next transition runs at speed 0 unless the script sets it
  // again.
  e.vars.scene[kCellTransitionSpeed] = 0;
  // The generated rule is freed at every end, while a file rule stays loaded.
  FreeGeneratedRule(e);
  if (cutShort) e.vars.scene[kCellTransitionCut] = 1;
}

void DrawTransition(Engine& e) {
  TransitionState& t = e.effects.transition;
  if (t.effect == 0) return;
  // Side-menu state 3 ends the transition without the cut-short mark. Instant effects end it with
  // the mark. Both checks come before any progress is made.
  if (e.game.sideMenuState == 3) return EndTransition(e, false);
  if (EffectsMadeInstant(e)) return EndTransition(e, true);
  if (Advance(e, t)) return EndTransition(e, false);
  DrawCaptured(e, t);
}

}  // namespace vesk
