// Voice-timed SYNC events: kept ordered by time, carried out once each when the current voice
// has played that long.
#pragma once

#include "script/interpreter_state.h"

namespace vesk {

struct Engine;

// Inserts before every event of the same or a later time; beyond 16 events nothing is added.
void AddSyncEvent(Engine& e, const SyncEvent& event);

// Empties the list (a voice starts or fades out).
void ClearSyncEvents(Engine& e);

// Per frame: carries out, in list order, every pending event whose time has come.
void RunSyncEvents(Engine& e);

}  // namespace vesk
