#include "script/sync_events.h"

#include <algorithm>

#include "core/engine.h"

namespace vesk {

void AddSyncEvent(Engine& e, const SyncEvent& event) {
  auto& list = e.interp.syncEvents;
  if (list.size() >= kSyncEventLimit) return;
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const SyncEvent& old) { return old.timeMs >= event.timeMs; });
  list.insert(at, event);
}

void ClearSyncEvents(Engine& e) {
  e.interp.syncEvents.clear();
  e.interp.nextSyncEvent = 0;
}

}  // namespace vesk
