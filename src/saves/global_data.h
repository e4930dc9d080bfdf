// The global data file "save00.sav", shared by every saved game.
#pragma once

namespace vesk {

struct Engine;

// False when the data could not be read as it is stored (missing is not a failure).
bool ReadGlobalSaveData(Engine& e);
// Merged into the file as found; nothing is written when the data was never read.
bool WriteGlobalSaveData(Engine& e);

}  // namespace vesk
