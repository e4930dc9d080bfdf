// The layers' part of a frame (the shell's ComposeFrame calls them in its fixed order): the
// background, characters, objects and overlay, advancing the animations that live in the layers
// (background zoom), and the letterbox.
#pragma once

namespace vesk {

struct Engine;

void DrawBackgroundLayer(Engine& e);
// True when DrawBackgroundLayer, called now, starts with an opaque copy over the whole draw
// target, so whatever the target held before cannot show through.
bool BackgroundCoversTarget(Engine& e);
void DrawCharacterLayer(Engine& e);
// Objects whose level equals `level`, in slot order, with their alpha.
void DrawObjects(Engine& e, int level);
// The overlay when one is set and scene cell 18 equals `level`.
void DrawOverlay(Engine& e, int level);
// Black bars outside the game screen by GraphicsState::letterbox.
void DrawLetterbox(Engine& e);

}  // namespace vesk
