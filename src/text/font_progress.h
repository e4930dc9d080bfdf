// Progress of a font-set rebuild: a percentage on the terminal, and in a real window a bar drawn
// into the game picture and shown at once, since the rebuild holds the frame loop up.
#pragma once

namespace vesk {

struct Engine;

void ShowFontSetProgress(Engine& e, int percent);
void EndFontSetProgress();

}  // namespace vesk
