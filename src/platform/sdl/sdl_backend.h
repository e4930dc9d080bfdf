// The real window backend on SDL2: window, events, clock and presenting.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/platform.h"
#include "platform/sdl/window_layout.h"

namespace vesk {

std::unique_ptr<Backend> MakeSdlBackend();

// Where the window's menu strip shows an item (its dropdown included), in window coordinates, as
// of the current items; empty when the backend is not the SDL one or the item is not shown. Lets
// tests and automation click menu items like a player would.
std::optional<ScreenRect> FindMenuItemOnScreen(Backend& backend, const Platform& p,
                                               std::string_view sjisName);

}  // namespace vesk
