// The battle mini-game, game mode 4: `MAP name` starts a real-time duel between the player's
// fighter on the left and an opponent on the right, laid out on a 1024 x 768 picture centred on
// the game screen. The result goes to V100 (1 won, 2 lost) and the script goes on after MAP.
// docs/battle.md describes a battle and its definition "mapctrl".
#pragma once

#include <string_view>

#include "core/screens.h"

namespace vesk {

struct Engine;

// MAP: reads "mapctrl" and starts the battle `name`. Nothing happens without "mapctrl"; a
// battle without a section is reported and the script goes on.
void StartBattle(Engine& e, std::string_view name);
// Once a frame from the frame composer in mode 4: draws the battle and advances it.
void UpdateBattleFrame(Engine& e);
void HoverBattleButton(Engine& e);
bool PressBattleButton(Engine& e, int buttons);
bool ReleaseBattleButton(Engine& e, int buttons);
// Frees the battle's pictures, clears the characters it used and returns to mode 1.
void CloseBattle(Engine& e);
// Makes every drawable image from its pixel buffer (start, and the rebuild after a lost device).
void MakeBattleImages(Engine& e);
// Builds the picture of both fighters through their masks; `makeImage` replaces its image too.
void ComposeFighters(Engine& e, bool makeImage);

// The mode-4 slot of the screen table.
ScreenRoutes BattleScreen();
// Overlay screen 6, a title-specific hook without content: its drawing only resets the blending.
ScreenRoutes TitleHookScreen();

}  // namespace vesk
