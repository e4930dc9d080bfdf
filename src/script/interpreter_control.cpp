/*
 * Shared helpers over the interpreter's control state: the block level kept in step with its
 * scene-cell mirror, the choice list for that level, and label lookup and reporting for a slot.
 */
#include "script/interpreter_control.h"

#include "core/engine.h"
#include "script/interpreter_cells.h"
#include "script/report_script_error.h"

namespace vesk {

void SetBlockLevel(Engine& e, int level) {
  e.interp.blockLevel = level;
  e.vars.scene[kCellBlockLevel] = level;
}

ChoiceList* CurrentChoiceList(Engine& e) {
  const int level = e.interp.blockLevel;
  // Level n uses entry n - 1, so level 0, outside any block, has no list.
  if (level < 1 || level > kBlockLevelLimit) return nullptr;
  return &e.interp.choices[level - 1];
}

int FindSlotLabel(Engine& e, int slot, std::string_view label) {
  const ScriptSlot& s = e.interp.slots[slot];
  for (size_t i = 0; i < s.labelNames.size() && i < s.labelPositions.size(); ++i) {
    if (s.labelNames[i] == label) return s.labelPositions[i];
  }
  return -1;
}

void ReportMissingLabel(Engine& e, std::string_view label) {
  ReportScriptError(e, ScriptErrorKind::kRun, "\x83\x89\x83\x78\x83\x8B:" + std::string(label));
}

}  // namespace vesk
