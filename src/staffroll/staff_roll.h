// The staff roll, game mode 7: while it runs every text line of the script becomes a line that
// enters below the screen and scrolls up, and every background command cross-fades between two
// backgrounds. The roll steps the script itself, once each time it has moved far enough for the
// next line (SystemState::rollStepRequest, read by the frame tick).
#pragma once

#include <string_view>

#include "core/screens.h"

namespace vesk {

struct Engine;

// ROLLMODE with a nonzero mode: lines centred on centreX, a new line each time the roll has
// progressed speed x 10, line pictures lineHeight + 4 high.
void StartRoll(Engine& e, int centreX, int speed, int lineHeight);
// A text line of the script while the roll runs; an empty text is a blank line.
void RollTextLine(Engine& e, std::string_view text);
// A background command while the roll runs: the roll fades over to this picture.
void RollBackground(Engine& e, std::string_view picture);
// SLEEP while the roll runs: the lines stop where they are.
void RollPause(Engine& e);
// ROLLMODE 0: the roll fades out and the script goes on in mode 1 once it is dark.
void EndRoll(Engine& e);
// The roll is cut short (ResetPlayState): lines freed, back to mode 1 at once.
void AbortRoll(Engine& e);

void UpdateRoll(Engine& e);
void DrawRoll(Engine& e);
bool RollClick(Engine& e, int buttons);

// The mode-7 slot of the screen table.
ScreenRoutes StaffRollScreen();

}  // namespace vesk
