// The display reset JMP, GAMECLR and MEMCLR share, and its first half, which TITLE runs alone.
#pragma once

namespace vesk {

struct Engine;

// Releases cached pictures and sounds nothing refers to any more.
void ReleaseUnusedCaches(Engine& e);

// ReleaseUnusedCaches, then rebuilds every picture from its kept pixels (RestoreScene).
void ResetDisplay(Engine& e);

}  // namespace vesk
