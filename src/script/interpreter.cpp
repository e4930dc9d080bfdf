#include "script/interpreter.h"

#include <string>

#include "core/engine.h"
#include "script/interpreter_cells.h"
#include "script/record_reader.h"
#include "script/report_script_error.h"
#include "script/sync_events.h"

namespace vesk {
namespace {

// Step does nothing while the game is paused (a timed pause, or an emotion symbol that holds
// the script), a wait is pending (outside the staff roll), a
// script picture is up, or an effect holds the script under the effect-wait mode S12.
bool StepBlocked(const Engine& e) {
  const GameState& g = e.game;
  const auto& s = e.vars.scene;
  if (g.pausedMs != 0 || g.emotionBlocking != 0) return true;
  if (g.waitKind != 0 && g.gameMode != kModeStaffRoll) return true;
  if (g.scriptPictureShown) return true;
  if (s[kCellEffectWaitMode] == 0 && g.effectBusy != 0) return true;
  if (s[kCellEffectWaitMode] == 1 && g.effectBusy < 3) return true;
  return false;
}

// A slot whose program counter does not reach a whole record has run off its code: the
// scenario cannot go on, so the game stops the way a nesting error stops it.
int StopAtBrokenRecord(Engine& e, const ScriptSlot& slot) {
  ReportScriptError(e, ScriptErrorKind::kRun,
                    "script " + slot.name + " has no record at position " +
                        std::to_string(slot.pc) + "; stopped");
  e.game.gameMode = kModeStopped;
  return 1;
}

int FinishStep(Engine& e, StepContext& ctx, Flow flow) {
  const bool oneRecordPerFrame = e.vars.scene[kCellOneRecordPerFrame] != 0;
  switch (flow) {
    case Flow::kNext:
      ctx.slot->pc = ctx.pos;
      return oneRecordPerFrame ? 1 : 0;
    case Flow::kYield:
      ctx.slot->pc = ctx.pos;
      return 1;
    case Flow::kContinue:
      ctx.slot->pc = ctx.pos;
      return 0;
    case Flow::kReturn0:
      return 0;
    case Flow::kReturn1:
      return 1;
  }
  return 1;
}

}  // namespace

int Step(Engine& e, int slotIndex) {
  InterpreterState& in = e.interp;
  if (e.vars.scene[kCellSideScript] != 0) slotIndex = 1;
  if (slotIndex < 0 || slotIndex >= kScriptSlotCount || StepBlocked(e)) return 1;
  ScriptSlot& slot = in.slots[slotIndex];
  StepContext ctx;
  if (!OpenRecord(slot, slotIndex, slot.pc, ctx)) return StopAtBrokenRecord(e, slot);
  e.vars.scene[kCellPosition] = static_cast<int32_t>(slot.pc);
  slot.currentLine = RecordLine(slot, ctx.recordStart);
  if (in.skipFlag == 1 && ctx.opcode != kOpBlockOpen) {
    in.skipFlag = 0;
    slot.pc = ctx.recordEnd;
    return 0;
  }
  ++e.unimplemented.execution;
  const CommandBinding* binding = in.commandTable[ctx.opcode];
  if (!binding) {
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "unknown opcode " + std::to_string(ctx.opcode) + " in " + slot.name +
                          " line " + std::to_string(slot.currentLine + 1));
    slot.pc = ctx.recordEnd;
    return 0;
  }
  in.reportScript.assign(slot.name);
  in.reportLine = slot.currentLine + 1;
  Flow flow = binding->handler(e, ctx);
  in.reportLine = 0;
  if (ctx.damaged) {
    ReportScriptError(e, ScriptErrorKind::kRun,
                      std::string(binding->name) + ": record too short in " + slot.name + " line " +
                          std::to_string(slot.currentLine + 1));
  }
  return FinishStep(e, ctx, flow);
}

}  // namespace vesk
