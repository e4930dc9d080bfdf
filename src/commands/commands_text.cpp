// Text, speaker names, waits and the message-window commands. Showing text and drawing the
// window belong to the message subsystem; the waits and the read flags are the interpreter's.
#include <string>

#include "commands/command_handlers.h"
#include "commands/read_flags.h"
#include "core/engine.h"
#include "graphics/layers.h"
#include "script/interpreter_cells.h"
#include "sound/sound.h"
#include "staffroll/staff_roll.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// Values the handlers below put in e.game.waitKind before they yield.
enum WaitKind : int {
  kWaitClick = 1,
  kWaitPage = 2,
  kWaitVoice = 3,
  kWaitEffect = 4,
  kWaitVoiceAndEffect = 5,
  kWaitBackgroundZoom = 7,
};

// During a staff roll the line goes to the roll and its read flag is neither tested nor set.
// Otherwise the flag is tested and set first, so the colour reflects whether the line had been
// read before this pass.
Flow TextLine(Engine& e, StepContext& ctx) {
  const std::string text(ctx.Str());
  if (e.game.gameMode == kModeStaffRoll) {
    RollTextLine(e, text);
    return Flow::kYield;
  }
  const bool read = MarkLineRead(e, *ctx.slot);
  // The read colour needs both a line read before and the read-text-colour setting on.
  const bool readColour = read && e.vars.settings[kSlotReadTextColor] != 0;
  if (e.game.skipMode) e.game.extraSteps = 1;
  ShowScriptText(e, text, readColour);
  return Flow::kNext;
}

Flow EmptyLine(Engine& e, StepContext&) {
  if (e.game.gameMode == kModeStaffRoll) RollTextLine(e, "");
  return Flow::kNext;
}

Flow Speaker(Engine& e, StepContext& ctx) {
  SetScriptSpeaker(e, std::string(ctx.Str()));
  return Flow::kNext;
}

Flow PlayerSpeaker(Engine& e, StepContext& ctx) {
  SetPlayerSpeaker(e, ctx.U8());
  return Flow::kNext;
}

// Only text pause modes 1 and 2 end the accumulated text before the click wait; other modes leave
// it open.
Flow ClickWait(Engine& e, StepContext&) {
  const int mode = e.settings.textPauseMode;
  if (mode == 1 || mode == 2) EndAccumulatedText(e);
  e.game.waitKind = kWaitClick;
  return Flow::kYield;
}

Flow PageWait(Engine& e, StepContext&) {
  e.game.waitKind = kWaitPage;
  FinishPage(e);
  return Flow::kYield;
}

// Kind 0 waits on voice or effect, and falls back to the background zoom only when neither is
// sounding; kinds 1, 2 and 3 wait on voice, effect and zoom alone. If nothing awaited is running,
// waitKind keeps its old value and the step still yields. In skip mode no wait is set at all.
// Example: kind 0 with an effect playing and a zoom running gives kWaitVoiceAndEffect.
Flow Until(Engine& e, StepContext& ctx) {
  const int kind = ctx.U8();
  if (e.game.skipMode) return Flow::kYield;
  const bool voice = IsVoicePlaying(e);
  const bool effect = IsEffectPlaying(e);
  const bool zoom = BackgroundZoomRunning(e);
  int& wait = e.game.waitKind;
  if (kind == 1 && voice) wait = kWaitVoice;
  if (kind == 2 && effect) wait = kWaitEffect;
  if (kind == 0 && (voice || effect)) wait = kWaitVoiceAndEffect;
  if (kind == 0 && !voice && !effect && zoom) wait = kWaitBackgroundZoom;
  if (kind == 3 && zoom) wait = kWaitBackgroundZoom;
  return Flow::kYield;
}

// A timed pause; the frame tick counts it down. Skipping and instant effects drop it unless
// the click lock S3 asks for the pause anyway.
Flow Sleep(Engine& e, StepContext& ctx) {
  // Example: SLEEP 500 while skipping leaves pausedMs untouched when the click lock is 0, and sets
  // it to 500 when the lock is nonzero.
  const int ms = ctx.W();
  if (e.game.gameMode == kModeStaffRoll) RollPause(e);
  const bool instant = e.game.skipMode || e.vars.settings[kSlotInstantEffects] != 0;
  if (!instant || e.vars.scene[kCellClickLock] != 0) e.game.pausedMs = ms;
  return Flow::kYield;
}

Flow ClearScreenText(Engine& e, StepContext&) {
  ClearMessage(e);
  return Flow::kYield;
}

Flow WindowOpen(Engine& e, StepContext& ctx) {
  OpenWindow(e, ctx.W());
  return Flow::kYield;
}

Flow WindowClose(Engine& e, StepContext& ctx) {
  CloseWindow(e, ctx.W());
  return Flow::kYield;
}

Flow WindowShownSet(Engine& e, StepContext& ctx) {
  e.vars.scene[kCellWindowShown] = ctx.U8();
  return Flow::kNext;
}

Flow WindowStyle(Engine& e, StepContext& ctx) {
  SetWindowStyle(e, ctx.U8());
  return Flow::kNext;
}

// CHG_TW picture, ten numbers: 1-6 into S184-S189, 7-8 into S194-S195, 9-10 into S182-S183;
// the window then takes the picture and style 2.
Flow ChangeWindow(Engine& e, StepContext& ctx) {
  const std::string picture(ctx.Str());
  static constexpr int kCells[10] = {184, 185, 186, 187, 188, 189, 194, 195, 182, 183};
  for (int cell : kCells) e.vars.scene[cell] = ctx.W();
  // Qualified because this handler has the same name; unqualified lookup would find the handler
  // first and the call would not match it.
  vesk::ChangeWindow(e, picture);
  return Flow::kNext;
}

Flow Face(Engine& e, StepContext& ctx) {
  const int effect = ctx.U8();
  SetFace(e, std::string(ctx.Str()), effect);
  // Only a face with effect 0 sets extraSteps.
  if (effect == 0) e.game.extraSteps = 1;
  return Flow::kNext;
}

// Records 5 and 83 both map to PageWait.
constexpr CommandBinding kTextCommands[] = {
    {1, "(text)", TextLine},      {3, "(empty line)", EmptyLine}, {4, "\\", ClickWait},
    {5, "=", PageWait},           {12, ">$", PlayerSpeaker},      {13, ">", Speaker},
    {36, "WIN_OPEN", WindowOpen}, {37, "WIN_CLOSE", WindowClose}, {38, "SLEEP", Sleep},
    {39, "UNTIL", Until},         {69, "TW_SET", WindowShownSet}, {71, "FACE", Face},
    {83, "CLICK", PageWait},      {84, "CLS", ClearScreenText},   {91, "CHG_TW", ChangeWindow},
    {92, "TW_MODE", WindowStyle},
};

}  // namespace

// The span views a static table, so it stays valid for the whole program.
std::span<const CommandBinding> TextCommands() {
  return kTextCommands;
}

}  // namespace vesk
