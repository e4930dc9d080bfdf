// Control flow carried out by the interpreter itself: blocks, IF/ELSE/LOOP, labels, GO, JMP,
// CHAIN, CALL, CALL2, RETURN/END, STOP, BREAK and the frame-ending commands.
#include <string>

#include "commands/command_handlers.h"
#include "commands/reset_display.h"
#include "core/engine.h"
#include "core/skipping.h"
#include "extras/viewer.h"
#include "graphics/layers.h"
#include "script/interpreter.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/report_script_error.h"

namespace vesk {
namespace {

// Label, comment and unmatched-command records carry nothing to execute.
Flow SkipRecord(Engine&, StepContext& ctx) {
  ctx.pos = ctx.recordEnd;
  return Flow::kNext;
}

// A definition or comment line costs no time: the frame loop steps on at once.
Flow Comment(Engine& e, StepContext& ctx) {
  e.game.extraSteps = 1;
  return SkipRecord(e, ctx);
}

Flow NoOperation(Engine&, StepContext&) {
  return Flow::kNext;
}

Flow BlockOpen(Engine& e, StepContext& ctx) {
  ctx.U8();
  const uint16_t end = ctx.U16();
  if (e.interp.skipFlag == 1) {
    ctx.pos = end;
    e.interp.skipFlag = 2;
  } else {
    SetBlockLevel(e, e.interp.blockLevel + 1);
  }
  return Flow::kNext;
}

Flow BlockClose(Engine& e, StepContext& ctx) {
  const uint8_t kind = ctx.U8();
  const uint16_t loop = ctx.U16();
  if (e.interp.blockLevel < 1) {
    // "ブロックネストエラー。停止します。"
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "\x83\x75\x83\x8D\x83\x62\x83\x4E\x83\x6C\x83\x58\x83\x67\x83\x47\x83\x89"
                      "\x81\x5B\x81\x42\x92\xE2\x8E\x7E\x82\xB5\x82\xDC\x82\xB7\x81\x42");
    e.game.gameMode = kModeStopped;
    return Flow::kYield;
  }
  SetBlockLevel(e, e.interp.blockLevel - 1);
  if (kind == 2) ctx.pos = loop;
  return Flow::kNext;
}

// IF and LOOP: a false condition skips the next record (a whole block when it is one).
Flow Condition(Engine& e, StepContext& ctx) {
  e.interp.skipFlag = ctx.Condition(e) ? 0 : 1;
  return Flow::kNext;
}

Flow Else(Engine& e, StepContext&) {
  e.interp.skipFlag = e.interp.skipFlag == 2 ? 0 : 1;
  return Flow::kNext;
}

Flow Go(Engine& e, StepContext& ctx) {
  const std::string label(ctx.Str());
  const int pos = FindSlotLabel(e, ctx.slotIndex, label);
  if (pos < 0) {
    ReportMissingLabel(e, label);
    return Flow::kNext;
  }
  ctx.pos = static_cast<uint32_t>(pos);
  SetBlockLevel(e, e.interp.levelAtDepth[e.interp.callDepth]);
  return Flow::kNext;
}

// After a successful load the step goes on in slot 0 at its new program counter.
void ContinueInScenario(Engine& e, StepContext& ctx) {
  ctx.slot = &e.interp.slots[0];
  ctx.slotIndex = 0;
  ctx.pos = ctx.slot->pc;
}

Flow JumpOrChain(Engine& e, StepContext& ctx) {
  const bool chain = ctx.U8() == 1;
  const std::string target(ctx.Str());
  if (!chain) ResetDisplay(e);
  if (e.vars.scene[kCellPlayKind] == 2) {
    EndRecollection(e);
    return Flow::kReturn1;
  }
  if (LoadScript(e, target, false)) ContinueInScenario(e, ctx);
  FillLayoutDefaults(e);
  return Flow::kNext;
}

Flow Call(Engine& e, StepContext& ctx) {
  const std::string target(ctx.Str());
  ctx.slot->pc = ctx.pos;
  if (LoadScript(e, target, true)) ContinueInScenario(e, ctx);
  FillLayoutDefaults(e);
  return Flow::kNext;
}

Flow Call2(Engine& e, StepContext& ctx) {
  const std::string text(ctx.Str());
  ctx.slot->pc = ctx.pos;
  const size_t colon = text.find(':');
  const std::string name = text.substr(0, colon);
  if (!LoadScriptIntoSlot(e, name, 1)) {
    // "スクリプト(%s)がない"
    ReportScriptError(
        e, ScriptErrorKind::kRun,
        "\x83\x58\x83\x4E\x83\x8A\x83\x76\x83\x67(" + name + ")\x82\xAA\x82\xC8\x82\xA2");
    e.interp.sideScriptName.clear();
    return Flow::kReturn0;
  }
  ScriptSlot& side = e.interp.slots[1];
  if (colon != std::string::npos) {
    const std::string label = text.substr(colon + 1);
    const int pos = FindSlotLabel(e, 1, label);
    if (pos < 0) ReportMissingLabel(e, label);
    side.pc = pos < 0 ? 0 : static_cast<uint32_t>(pos);
  }
  e.interp.sideScriptName = name;
  e.vars.scene[kCellSideScript] = 1;
  return Flow::kReturn0;
}

Flow ReturnFromCall(Engine& e, StepContext&) {
  InterpreterState& in = e.interp;
  auto& s = e.vars.scene;
  if (s[kCellSideScript] != 0) {
    in.sideScriptName.clear();
    s[kCellSideScript] = 0;
    return Flow::kReturn0;
  }
  // A replay ends at the return from the script it called: the viewer's recollection is called
  // from the viewer's script, however deep that script itself was called; the flow chart's
  // replay from depth 0.
  const int replayDepth = e.flowChart.replaying ? 1 : e.viewer.callDepth + 1;
  if (in.callDepth == replayDepth && s[kCellPlayKind] == 2) {
    EndRecollection(e);
    return Flow::kReturn1;
  }
  in.thumbnailName.clear();
  if (in.callDepth == 0) {
    // "ネストエラーでリターンできない"
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "\x83\x6C\x83\x58\x83\x67\x83\x47\x83\x89\x81\x5B\x82\xC5\x83\x8A\x83\x5E"
                      "\x81\x5B\x83\x93\x82\xC5\x82\xAB\x82\xC8\x82\xA2");
    // The game stops here: end the frame's stepping so nothing after the RETURN runs.
    e.game.gameMode = kModeStopped;
    return Flow::kYield;
  }
  SetBlockLevel(e, in.levelAtDepth[in.callDepth]);
  s[kCellCallDepth] = --in.callDepth;
  const CallFrame& frame = in.callStack[in.callDepth];
  if (!LoadScriptIntoSlot(e, frame.caller, 0)) {
    e.game.gameMode = kModeStopped;
    return Flow::kReturn1;
  }
  in.slots[0].pc = frame.returnPos;
  return Flow::kReturn1;
}

Flow Stop(Engine& e, StepContext&) {
  SetSkipping(e, false, false);
  return Flow::kYield;
}

Flow ExitRecollection(Engine& e, StepContext&) {
  if (e.vars.scene[kCellPlayKind] != 2) return Flow::kNext;
  EndRecollection(e);
  return Flow::kReturn1;
}

// An option record reached by running through the previous option's body, and BREAK: leave
// the choice construct of the current block level.
Flow LeaveChoice(Engine& e, StepContext& ctx) {
  ChoiceList* list = CurrentChoiceList(e);
  if (!list) {
    ReportScriptError(e, ScriptErrorKind::kRun, "BREAK outside a choice construct");
    ctx.pos = ctx.recordEnd;
    return Flow::kNext;
  }
  ctx.pos = list->endPos;
  return Flow::kNext;
}

Flow VerticalSync(Engine& e, StepContext&) {
  e.game.extraSteps = 0;
  e.game.yieldRequest = 1;
  return Flow::kYield;
}

Flow Yield(Engine&, StepContext&) {
  return Flow::kYield;
}

constexpr CommandBinding kFlowCommands[] = {
    {0, "(no operation)", NoOperation},
    {2, "(comment)", Comment},
    {7, "(label)", SkipRecord},
    {8, "{", BlockOpen},
    {9, "}", BlockClose},
    {10, "<", LeaveChoice},
    {14, "(unknown command)", SkipRecord},
    {24, "XFADE", NoOperation},
    {26, "JMP", JumpOrChain},
    {27, "CALL", Call},
    {28, "GO", Go},
    {29, "IF", Condition},
    {30, "ELSE", Else},
    {31, "RETURN", ReturnFromCall},
    {32, "STOP", Stop},
    {41, "LOOP", Condition},
    {67, "BREAK", LeaveChoice},
    {72, "VSYNC", VerticalSync},
    {78, "GAME", Yield},
    {107, "EXIT_KAISO", ExitRecollection},
    {108, "CALL2", Call2},
};

}  // namespace

std::span<const CommandBinding> FlowCommands() {
  return kFlowCommands;
}

}  // namespace vesk
