// Click maps inside the choice subsystem: what closing a map does to the scene and how its
// pictures are freed.
#pragma once

namespace vesk {

struct Engine;

// Copies the chosen area's highlight into the base picture and, for types 0..2, makes the base
// picture the background.
void LeaveClickMap(Engine& e);
void ReleaseClickMap(Engine& e);

}  // namespace vesk
