/*
 * Marks a slot's current line read at bit readFlagBase + currentLine and returns whether it was
 * already set. A negative base counts as read. An unread line stops skipping below skip mode 2,
 * and the hover hook runs when the cell changes.
 */
#include "script/commands/read_flags.h"

#include "app/engine.h"
#include "script/commands/interpreter_control.h"
#include "script/interpreter_cells.h"

namespace vesk {

bool MarkLineRead(Engine& e, const ScriptSlot& slot) {
  auto& s = e.vars.scene;
  const int32_t before = s[kCellLineRead];
  bool read = true;
  const int64_t flag = static_cast<int64_t>(slot.readFlagBase) + slot.currentLine;
  if (slot.readFlagBase >= 0) {
    read = TestBit(e.vars.readFlags, flag);
    SetBit(e.vars.readFlags, flag, true);
  }
  s[kCellLineRead] = read ? 1 : 0;
  if (!read && e.vars.settings[kSlotSkipMode] < 2) StopSkipping(e);
  if (before != s[kCellLineRead] && e.hooks.refreshButtonHover) e.hooks.refreshButtonHover(e);
  return read;
}

}  // namespace vesk
