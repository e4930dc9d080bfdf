// Voice-timed SYNC events: kept ordered by time; the frame tick carries each out once when the
// current voice has played that long (RunSyncEvents).
#pragma once

#include "script/interpreter_state.h"

namespace vesk {

struct Engine;

// Inserts before every event still to come of the same or a later time; beyond 16 events nothing
// is added. An event whose time has already passed is carried out on the next frame.
void AddSyncEvent(Engine& e, const SyncEvent& event);

// Empties the list (a voice starts or fades out).
void ClearSyncEvents(Engine& e);

}  // namespace vesk
