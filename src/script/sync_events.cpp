#include "script/sync_events.h"

#include <algorithm>

#include "core/engine.h"

namespace vesk {

void AddSyncEvent(Engine& e, const SyncEvent& event) {
  auto& list = e.interp.syncEvents;
  if (list.size() >= kSyncEventLimit) return;
  // Events before the next-event index have been carried out; a new one goes among those still
  // to come, so it cannot push a carried-out event back under the index and run it again.
  const auto pending =
      list.begin() + static_cast<std::ptrdiff_t>(std::min(e.interp.nextSyncEvent, list.size()));
  auto at = std::find_if(pending, list.end(),
                         [&](const SyncEvent& old) { return old.timeMs >= event.timeMs; });
  list.insert(at, event);
}

void ClearSyncEvents(Engine& e) {
  e.interp.syncEvents.clear();
  e.interp.nextSyncEvent = 0;
}

}  // namespace vesk
