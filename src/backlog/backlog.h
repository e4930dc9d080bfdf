// The two screens that look back at earlier message pages: the in-window backlog puts a past page
// back on the game screen (overlay screen 3) and the full-screen backlog scrolls through all
// stored text with voice-replay icons (overlay screen 2).
#pragma once

#include "core/screens.h"

namespace vesk {

struct Engine;

// In-window backlog; opens only in game modes 1-3 with no other screen open and pages stored.
void OpenPageBacklog(Engine& e);
// Puts the live scene back exactly as it was on opening.
void ClosePageBacklog(Engine& e);
// Positive notches show an older page; negative a newer one, closing past the newest.
void PageBacklogWheel(Engine& e, int notches);
// A left click steps toward the newest page; a right click closes.
void PageBacklogClick(Engine& e, bool left, bool right);

// Full-screen backlog; does nothing while the menu permission level (S0) is 3.
void OpenListBacklog(Engine& e);
void CloseListBacklog(Engine& e);
void ListBacklogWheel(Engine& e, int notches);
void ListBacklogHover(Engine& e);
void ListBacklogPress(Engine& e, bool left, bool right);
void ListBacklogRelease(Engine& e);
void ListBacklogHold(Engine& e);  // each frame while the left button is held
void DrawListBacklog(Engine& e);

// Their slots in the screen table.
ScreenRoutes PageBacklogScreen();
ScreenRoutes ListBacklogScreen();

}  // namespace vesk
