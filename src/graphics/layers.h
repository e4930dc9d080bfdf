// The layer operations scenario commands call: background, characters (layout and free
// placement), objects, overlay, background zoom, and the rebuild of every image after a load or a
// lost graphics device. Positions, alphas and modes live in the scene cells
// (graphics/scene_cells.h); images and names in GraphicsState.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vesk {

struct Engine;

// Effect numbers: -1 no transition, 0 and 4 instant, 1-24 and 128+ animated.
inline constexpr int kNoEffect = -1;

// Hands a non-negative effect number to the transition starter (StartTransition).
void StartLayerTransition(Engine& e, int effect);

// "" nothing; "S" + 3 hex digits a solid colour; "#NAME" a background set; else a picture.
// BG and GRA clear shown characters first (ClearShownCharacters), BGKEEP does not.
void SetBackground(Engine& e, std::string_view name, int effect);
void ClearShownCharacters(Engine& e);
// Shows a picture composed elsewhere (a click map left behind) as the background; the layer takes
// the buffer over. `name` is the picture a restore shows in its place.
void SetBackgroundPixels(Engine& e, PixelsHandle pixels, std::string_view name);

// SPR in three steps: the count, each name ("" leaves a gap, "-" keeps the slot's last name),
// then SetCharacters lays them out.
void SetCharacterCount(Engine& e, int count);
void SetCharacterName(Engine& e, int index, std::string_view name);
void SetCharacters(Engine& e, int effect);
void ClearCharacters(Engine& e, int effect);
void PlaceCharacter(Engine& e, int slot, std::string_view name, int x, int y);
void RemoveCharacter(Engine& e, int slot);  // -1 = all
void MoveCharacter(Engine& e, int slot, int x, int y);

// IN_SPR 0, OUT_SPR 1, MOV_SPR 2 on layout slot 0..4; runs its frames before returning.
void AnimateCharacter(Engine& e, int kind, int slot, int time, int dx, int dy);

void SetObject(Engine& e, int slot, std::string_view name, int x, int y);
void DeleteObject(Engine& e, int slot);  // -1 = all
// Recreates an object's image from its name; false when it has none or it cannot be found.
bool ReloadObjectImage(Engine& e, int slot);
// OBJ_IN 0, OBJ_OUT 1, OBJ_MOV 2; runs its frames before returning.
void AnimateObject(Engine& e, int kind, int slot, int time, int x, int y);

// "" or "OFF" removes; "S" + 3 or 4 hex digits a solid colour (4th digit alpha x 16); else a
// picture.
void SetOverlay(Engine& e, std::string_view name, int effect);

void SetBackgroundZoom(Engine& e, int zoom, int time, int centreX, int centreY);
bool BackgroundZoomRunning(Engine& e);

// Default layout tables from the screen width or the settings file, and the alpha cells.
void FillLayoutDefaults(Engine& e);

// Back-to-front order of the slots of a layout of n (1..5) under draw pattern p.
std::span<const int> DrawOrder(int n, int pattern);

// Top of a body of `height` before the layout or placement y offset.
int VerticalBase(const Engine& e, int height);

// Solid-colour channel of one hexadecimal digit: d x 16 for 0-9 and A-F, else 255.
int SolidChannel(char digit);

// Rebuilds images and layers from names and scene cells (MEMCLR, loads, a lost device).
void RestoreScene(Engine& e);

// A new game: plain background, no zoom, overlay, characters or objects.
void ResetScene(Engine& e);

// Empties the picture, body, part and background-part caches.
void DropPictureCaches(Engine& e);

}  // namespace vesk
