/*
 * Keeps a time-ordered list of SYNC events. Each frame, it carries out those whose time has passed
 * since the current voice started, advancing a read index rather than removing entries.
 */
#include "script/commands/sync_events.h"

#include <algorithm>

#include "app/engine.h"

namespace vesk {

void AddSyncEvent(Engine& e, const SyncEvent& event) {
  auto& list = e.interp.syncEvents;
  if (list.size() >= kSyncEventLimit) return;
  // Searching for the first event at or after the new time puts the new event ahead of equal
  // times. For example, with 100 and 200 listed, a new 200 goes between them.
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const SyncEvent& old) { return old.timeMs >= event.timeMs; });
  list.insert(at, event);
}

void ClearSyncEvents(Engine& e) {
  e.interp.syncEvents.clear();
  e.interp.nextSyncEvent = 0;
}

namespace {

void CarryOut(Engine& e, const SyncEvent& ev) {
  switch (ev.kind) {
    case 1:
      Route(e, "SYNC", e.routes.setCharacterName, ev.a, ev.name);
      // An effect of 0 is shown with effect 1.
      Route(e, "SYNC", e.routes.setCharacters, ev.b == 0 ? 1 : ev.b);
      break;
    case 2:
      Route(e, "SYNC", e.routes.setBackground, ev.name, ev.a);
      break;
    case 3:
      Route(e, "SYNC", e.routes.playMulti, ev.name);
      break;
    case 4:
      Route(e, "SYNC", e.routes.startEmotion, ev.name, ev.a);
      break;
    case 5:
      Route(e, "SYNC", e.routes.setFace, ev.name, 1);
      break;
    default:
      break;
  }
}

}  // namespace

void RunSyncEvents(Engine& e) {
  InterpreterState& in = e.interp;
  const int64_t elapsed = GetTimeMs(e.platform) - in.voiceStartMs;
  // nextSyncEvent only grows until ClearSyncEvents resets it, so each listed event is carried out
  // at most once.
  while (in.nextSyncEvent < in.syncEvents.size() &&
         in.syncEvents[in.nextSyncEvent].timeMs <= elapsed) {
    // Copied: a carried-out event may start a voice, which empties the list.
    const SyncEvent ev = in.syncEvents[in.nextSyncEvent++];
    CarryOut(e, ev);
  }
}

}  // namespace vesk
