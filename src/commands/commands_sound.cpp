// Voice, effects, loops, music and the voice-timed SYNC list. Playing sound belongs to the sound
// subsystem; the voice bookkeeping and the SYNC list are the interpreter's.
#include <string>

#include "commands/command_handlers.h"
#include "core/engine.h"
#include "platform/files.h"
#include "script/sync_events.h"
#include "sound/sound.h"

namespace vesk {
namespace {

Flow Voice(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  InterpreterState& in = e.interp;
  if (!e.game.skipMode) {
    in.voiceStartMs = GetTimeMs(e.platform);
    ClearSyncEvents(e);
    PlayVoice(e, name);
  }
  in.lastVoice = name;
  if (e.vars.scene[kCellPlayKind] != 0) in.replayVoice = name;
  in.lastVoiceLine = ctx.slot->currentLine - 1;
  return Flow::kNext;
}

Flow Effect(Engine& e, StepContext& ctx) {
  // An effect started while the window is inactive would sound, out of its place, on return.
  const std::string name(ctx.Str());
  if (e.sound.soundEnabled != 0) PlayEffect(e, name);
  return Flow::kNext;
}

Flow LoopEffect(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  PlayLoopEffect(e, name, ctx.U8());
  return Flow::kNext;
}

Flow StopLoop(Engine& e, StepContext& ctx) {
  const int channel = ctx.U8();
  StopLoopEffect(e, channel);
  if (channel == 255) FadeOutEffect(e);
  return Flow::kNext;
}

Flow Music(Engine& e, StepContext& ctx) {
  const int n = ctx.W();
  if (n >= 0) {
    PlayMusic(e, n);
  } else {
    FadeOutMusic(e, -n);
  }
  return Flow::kNext;
}

Flow LoopFadeIn(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  const int time = ctx.W();
  const int channel = ctx.U8();
  FadeInLoopEffect(e, name, channel, time);
  return Flow::kNext;
}

Flow LoopFadeOut(Engine& e, StepContext& ctx) {
  const int time = ctx.W();
  const int channel = ctx.U8();
  FadeOutLoopEffect(e, channel, time);
  return Flow::kNext;
}

Flow LoopCrossFade(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  CrossFadeLoopEffect(e, name, ctx.W());
  return Flow::kNext;
}

// The text is kept so the voices can start again when the player lifts a mute.
Flow BackgroundVoices(Engine& e, StepContext& ctx) {
  std::string text(ctx.Str());
  if (ToUpperAscii(text) == "OFF") text.clear();
  PlayBackgroundVoices(e, text);
  e.sound.currentBgVoiceText = text;
  return Flow::kNext;
}

Flow Multi(Engine& e, StepContext& ctx) {
  PlayMulti(e, std::string(ctx.Str()));
  return Flow::kNext;
}

Flow Sync(Engine& e, StepContext& ctx) {
  SyncEvent ev;
  ev.timeMs = ctx.W();
  ev.kind = ctx.U8();
  if (ev.kind >= 1 && ev.kind <= 5) ev.name = std::string(ctx.Str());
  if (ev.kind == 1 || ev.kind == 2 || ev.kind == 4) ev.a = ctx.W();
  if (ev.kind == 1) ev.b = ctx.W();
  if (ev.kind != 0) AddSyncEvent(e, ev);
  return Flow::kNext;
}

constexpr CommandBinding kSoundCommands[] = {
    {20, "CV", Voice},
    {21, "SE", Effect},
    {22, "SELOOP", LoopEffect},
    {23, "SEOFF", StopLoop},
    {25, "MUSIC", Music},
    {90, "MULTI", Multi},
    {97, "LPSEFO", LoopFadeOut},
    {100, "LPSEFI", LoopFadeIn},
    {101, "LPSEXF", LoopCrossFade},
    {106, "BGCV", BackgroundVoices},
    {116, "SYNC", Sync},
};

}  // namespace

std::span<const CommandBinding> SoundCommands() {
  return kSoundCommands;
}

}  // namespace vesk
