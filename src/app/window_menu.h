// What choosing an item of the window menu bar does.
#pragma once

namespace vesk {

struct Engine;

// Carries out the item chosen since the last frame; true when one was chosen.
bool TakeMenuChoice(Engine& e);

}  // namespace vesk
