// Putting a checked slot file back into the running engine: the scene, the script position, the
// message page, sound and the backlog.
#pragma once

#include "saves/save_format.h"
#include "script/compiled_script.h"

namespace vesk {

struct Engine;

struct LoadedSlot {
  SaveHeader header;
  CompiledScript script;  // the saved script, read before anything of the running game changes
  int32_t readFlagBase = -1;
};

// Called once the banks are in place; the running scene has been cleared.
void RestoreSavedGame(Engine& e, LoadedSlot& slot);

}  // namespace vesk
