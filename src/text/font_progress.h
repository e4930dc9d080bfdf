// Progress of a font-set rebuild: in a real window a bar drawn into the game picture and shown
// at once, since the rebuild holds the frame loop up; a percentage on the terminal only with
// `vesk play -v`, as a player's terminal stays quiet.
#pragma once

#include "core/progress.h"

namespace vesk {

struct Engine;

void ShowFontSetProgress(Engine& e, Progress& terminal, int percent);

}  // namespace vesk
