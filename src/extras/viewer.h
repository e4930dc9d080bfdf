// The extras viewer (game mode 5): the pages of "_VIEW" with their picture gallery, scene
// recollection, plain lists and music room, opened by the script command VIEWER.
#pragma once

#include "core/screens.h"

namespace vesk {

struct Engine;

// VIEWER n: shows page n (0: the page shown last). Without "_VIEW", ":VIEW_0" or the page the
// viewer does not open and the script goes on.
void OpenViewer(Engine& e, int page);

// Leaves the viewer for the script that opened it, which goes on after its VIEWER.
void LeaveViewer(Engine& e);

// Ends a recollection: back to the script that opened the viewer, on the page it showed (or, for
// a replay the flow chart started, back to the chart).
void EndRecollection(Engine& e);

// Game mode 5's slot of the screen table.
ScreenRoutes ViewerScreen();

}  // namespace vesk
