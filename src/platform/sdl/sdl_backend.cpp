#include "platform/sdl/sdl_backend.h"

#include <SDL.h>
