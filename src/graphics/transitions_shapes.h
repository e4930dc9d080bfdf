// The shaped transitions: blinds (effects 11..14) and the iris (17, 18), which draw parts of the
// captured frame rather than blending all of it.
#pragma once

#include <vector>

namespace vesk {

struct Engine;
struct TransitionState;

// True when the shape has run its course at the current progress.
bool ShapeFinished(Engine& e, const TransitionState& t);
// Draws the visible parts of the captured frame.
void DrawShape(Engine& e, const TransitionState& t);

// Half-widths of the circle of radius r around row cy, traced with the integer midpoint method:
// entry row - top (top = cy - r) is the widest half-width (`widest`) or the narrowest the trace
// visits for that row, -1 for rows it never reaches. Half-widths are capped at cx.
std::vector<int> IrisHalfWidths(int r, int cx, int cy, bool widest);

}  // namespace vesk
