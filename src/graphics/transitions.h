// Transitions between scenes and the other timed screen effects: effect numbers, the captured
// previous frame drawn over the new scene, shake, and the state the frame composer advances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "graphics/picture_sequence.h"
#include "graphics/scene_cells.h"
#include "graphics/script_movie.h"
#include "platform/platform.h"

namespace vesk {

struct Engine;

// Scene cells (bank S) the effects read and write.
enum EffectSceneCell : int {
  kCellEffectsWhileSkipping = 3,  // 0: skipping and instant effects make transitions instant
  kCellTransitionCut = 19,        // 1 when the player cut the last transition short
  kCellSequenceRate = 39,         // full-screen sequence frames per second, 30 when 0
};

constexpr int kSettingInstantEffects = 62;  // G62
constexpr int kEffectRuleFade = 126;        // MFADE's file-rule fade
constexpr int kEffectTimedFade = 127;       // 128 + n: a cross-fade of (n + 1) × 100 units

struct TransitionState {
  int effect = 0;  // 0: none running
  int progress = 0;
  int total = 0;  // effects 126 and 127
  ImageHandle captured = kNoHandle;
  std::string fileRuleName;  // MASK / MFADE
  PixelsHandle fileRulePixels = kNoHandle;
  ImageHandle fileRule = kNoHandle;
  PixelsHandle generatedRulePixels = kNoHandle;  // 8-bit grey, palette entry i = grey i
  ImageHandle generatedRule = kNoHandle;
};

struct ShakeState {
  int kind = 0;  // 0 none, 1 horizontal, 2 vertical, 3 both, 4 background only
  int amplitude = 0;
  int stepsLeft = 0;
  int steps = 0;
  int frameCounter = 0;
  int sx = 0, sy = 0;  // screen shake, added to every layer
  int bx = 0, by = 0;  // background shake
  bool held = false;   // an emotion symbol's shake: no steps, it lasts until the symbol stops it
};

struct ScrollState {
  bool running = false;
  int interrupted = 0;  // 4 once the player asked the scroll to stop
};

// Everything the timed screen effects keep between frames.
struct EffectsState {
  TransitionState transition;
  ShakeState shake;
  ScrollState scroll;
  PictureSequence backgroundSequence;  // BG_ANIM, background mode 5
  PictureSequence fullScreenSequence;  // ANIM's frame-sequence form
  ScriptMovie movie;                   // ANIM's movie form
};

// Starts effect `effect` over what changed since the last frame. True when the script must stop
// for this frame (effect 4, and every transition that starts).
bool StartTransition(Engine& e, int effect);

// MFADE: a file-rule wipe of `ms` units with the rule picture `name`.
void StartRuleFade(Engine& e, int ms, std::string_view name);

// The per-frame work of a running transition, called by the composer once its scene is drawn:
// advances the progress by the frames due, then ends the transition or draws the captured frame.
void DrawTransition(Engine& e);

// Ends the running transition; `cutShort` marks it as ended by the player (cell 19).
void EndTransition(Engine& e, bool cutShort);

// SHAKE. Kind 0..3, amplitude and duration as the script gives them (low bytes count; 0 means
// the default of 10 pixels and 80).
void StartShake(Engine& e, int kind, int amplitude, int duration);
// Advances the shake one frame and sets its offsets.
void UpdateShake(Engine& e);

// Frees every image and buffer the effects hold.
void ReleaseEffects(Engine& e);

}  // namespace vesk
