// The layer stack as text for --dump-state: what each layer shows, where, how opaque and in
// which order, so a test can assert on the scene without comparing pixels.
#pragma once

#include <string>

namespace vesk {

struct Engine;

// A JSON object (indented by `indent` spaces) describing the background, the characters in the
// order they are drawn, the objects with their levels, the overlay, and a running transition or
// shake.
std::string FormatLayerStackJson(const Engine& e, int indent);

}  // namespace vesk
