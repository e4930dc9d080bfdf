// The box that stands in for a missing "sys_sel": built from the frame pieces of "win_parts".
#pragma once

#include "platform/platform.h"

namespace vesk {

struct Engine;

// A new width x height buffer framed from "win_parts" cut into a 3 x 3 grid of thirds: corners at
// the corners, edge thirds tiled along the edges, the centre third tiled over the inside. A
// missing "win_parts" is replaced by a 48 x 48 grey (64, 64, 64, alpha 128) picture.
PixelsHandle MakeGeneratedBox(Engine& e, int width, int height);

}  // namespace vesk
