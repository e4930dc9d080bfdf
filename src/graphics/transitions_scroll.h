// SCROLL: a picture larger than the screen slides into place inside the command, then its final
// view becomes the background.
#pragma once

#include <string_view>

#include "platform/platform.h"

namespace vesk {

struct Engine;

// Scrolls picture `name` in `direction` (0 down, 1 right, 2 up, 3 left) at 1 << speed pixels a
// frame (speed 0..5) until it reaches its end or a mouse button is down, drawing and presenting
// its own frames. Returns a new W × H pixel buffer of the end view, for the caller to make the
// background image, or kNoHandle when the picture cannot be loaded.
PixelsHandle ScrollPicture(Engine& e, std::string_view name, int direction, int speed);

// SCROLL: ScrollPicture, then its end view stays as the background (keeping the picture's name,
// so a reloaded game shows the named picture again).
void ScrollBackground(Engine& e, std::string_view picture, int direction, int speed);

// A scroll runs that a press has not interrupted yet; a press then marks it interrupted.
bool InterruptibleEffectWaiting(Engine& e);
void MarkEffectInterrupted(Engine& e);
// No scroll runs (the end of wait kind 7).
bool ScrollFinished(Engine& e);

}  // namespace vesk
