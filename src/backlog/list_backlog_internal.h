// Shared by the full-screen backlog's input and drawing.
#pragma once

namespace vesk {

struct Engine;

// The largest offset: the one that shows the oldest line in the top row.
int OlderLimit(const Engine& e);
// Builds the line list from the stored pages and the layout's row size.
void BuildLineList(Engine& e);
// Draws the visible rows into the text canvas and places the knob for the current offset.
void RenderListBacklog(Engine& e);

}  // namespace vesk
