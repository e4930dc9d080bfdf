// Carrying out the voice-timed SYNC events whose time has come.
#include "commands/sync_commands.h"

#include "core/engine.h"
#include "graphics/layers.h"
#include "sound/sound.h"
#include "symbols/symbols.h"
#include "window/message_window.h"

namespace vesk {
namespace {

void CarryOut(Engine& e, const SyncEvent& ev) {
  switch (ev.kind) {
    case 1:
      SetCharacterName(e, ev.a, ev.name);
      SetCharacters(e, ev.b == 0 ? 1 : ev.b);
      break;
    case 2:
      SetBackground(e, ev.name, ev.a);
      break;
    case 3:
      PlayMulti(e, ev.name);
      break;
    case 4:
      StartSymbol(e, ev.name, ev.a, false);
      break;
    case 5:
      SetFace(e, ev.name, 1);
      break;
    default:
      break;
  }
}

}  // namespace

void RunSyncEvents(Engine& e) {
  InterpreterState& in = e.interp;
  const int64_t elapsed = GetTimeMs(e.platform) - in.voiceStartMs;
  while (in.nextSyncEvent < in.syncEvents.size() &&
         in.syncEvents[in.nextSyncEvent].timeMs <= elapsed) {
    // Copied: a carried-out event may start a voice, which empties the list.
    const SyncEvent ev = in.syncEvents[in.nextSyncEvent++];
    ++e.unimplemented.execution;
    CarryOut(e, ev);
  }
}

}  // namespace vesk
