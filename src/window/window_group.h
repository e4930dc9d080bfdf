// The pieces DrawMessageWindow puts together, each drawn by the file that owns its state.
#pragma once

namespace vesk {

struct Engine;

// The face picture, its second picture and the frame's picture over the face.
void DrawFace(Engine& e, int frameAlpha);
// The plate picture (plate style 0) and the speaker's name.
void DrawNamePlate(Engine& e, int textAlpha);

}  // namespace vesk
