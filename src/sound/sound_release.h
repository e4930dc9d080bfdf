// Freeing one-shot sounds that have finished: the display reset of JMP, MEMCLR, GAMECLR and TITLE
// gives back what nothing will play again.
#pragma once

namespace vesk {

struct Engine;

// Frees the one-shot effect channel, the system-sound ring and the multi slots wherever their
// sound has stopped playing. Looping effects, voices and music are left alone.
void ReleaseFinishedSounds(Engine& e);

}  // namespace vesk
