// ComposeFrame: draws one whole frame into the back buffer from the layers and the state of the
// other screens, in a fixed order, and advances the animations that live in the layers (shake,
// background zoom). Other subsystems draw through the hooks in EngineHooks.
#pragma once

namespace vesk {

struct Engine;

void ComposeFrame(Engine& e);

void DrawBackgroundLayer(Engine& e);
void DrawCharacterLayer(Engine& e);
// Objects whose level equals `level`, in slot order, with their alpha.
void DrawObjects(Engine& e, int level);
// The overlay when one is set and scene cell 18 equals `level`.
void DrawOverlay(Engine& e, int level);
// Black bars outside the game screen by GraphicsState::letterbox.
void DrawLetterbox(Engine& e);

}  // namespace vesk
