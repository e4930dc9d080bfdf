/*
 * Tests and sets a text line's read bit, stores the result in the line-read cell and lets it
 * resume, suspend or end skipping.
 */
#include "commands/read_flags.h"

#include "core/engine.h"
#include "core/skipping.h"
#include "script/interpreter_cells.h"
#include "window/message_window.h"

namespace vesk {

bool MarkLineRead(Engine& e, const ScriptSlot& slot) {
  auto& s = e.vars.scene;
  const int32_t before = s[kCellLineRead];
  bool read = true;
  // The index is formed in 64 bits so base plus line cannot overflow int.
  const int64_t flag = static_cast<int64_t>(slot.readFlagBase) + slot.currentLine;
  if (slot.readFlagBase >= 0) {
    read = TestBit(e.vars.readFlags, flag);
    SetBit(e.vars.readFlags, flag, true);
  }
  s[kCellLineRead] = read ? 1 : 0;
  const int skipMode = e.vars.settings[kSlotSkipMode];
  if (read && skipMode == 1) ResumeRequestedSkipping(e);
  if (!read && skipMode == 1) SuspendSkipping(e);
  if (!read && skipMode < 1) SetSkipping(e, false, false);
  if (before != s[kCellLineRead]) UpdateQuickButtonHover(e);
  return read;
}

}  // namespace vesk
