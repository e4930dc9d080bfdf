// The read flag of a text line: tested, reflected in S809 and in skipping, then set.
#pragma once

namespace vesk {

struct Engine;
struct ScriptSlot;

// Marks the slot's current line as read and returns whether it had been read before (a slot
// whose read-flag base is negative counts every line as read). An unread line stops skipping
// unless SkipMode (G65) is 2 or more.
bool MarkLineRead(Engine& e, const ScriptSlot& slot);

}  // namespace vesk
