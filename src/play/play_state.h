// Returning the engine to plain script mode, and dropping cached pictures after a load, a title
// change or a screen-mode change.
#pragma once

namespace vesk {

struct Engine;

void ResetPlayState(Engine& e);
void RefreshPresentation(Engine& e, bool reload);

}  // namespace vesk
