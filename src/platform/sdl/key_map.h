// The keyboard as the engine knows it: SDL scancodes (physical key positions) turned into the
// DirectInput key codes that scripts, shortcuts and the key-state table use.
#pragma once

#include <SDL_scancode.h>

namespace vesk {

// The DirectInput code of a key, 0 for keys that have none.
int DirectInputKeyFromScancode(SDL_Scancode scancode);

}  // namespace vesk
