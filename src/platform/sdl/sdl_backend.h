// The real window backend on SDL2: window, events, clock and presenting.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace vesk {

std::unique_ptr<Backend> MakeSdlBackend();

}  // namespace vesk
