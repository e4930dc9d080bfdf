// The message window: the frame around the message text with the face picture, the name plate,
// the click-wait icon and the sixteen quick buttons. Opening and closing fade the whole group;
// the frame composer draws it once per frame through DrawMessageWindow.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

struct Engine;
struct EngineSettings;
struct MessageWindowStyle;
struct PixelBuffer;

// Start-up (and after a game is loaded): every window picture, with stand-ins for the missing
// ones that must exist, and the window image of the current style.
void LoadWindowParts(Engine& e);
// Frees every picture the window holds.
void ReleaseWindowParts(Engine& e);

// WIN_OPEN / WIN_CLOSE: fade over time / 60 frames; below two frames, or while skipping, at once.
void OpenWindow(Engine& e, int time);
void CloseWindow(Engine& e, int time);
// Advances the fade one frame; gives the window alpha and the text alpha for this frame.
void AdvanceWindowFade(Engine& e, int& windowAlpha, int& textAlpha);

// The metrics of style 0 or 1, with characters per line and lines per page worked out from the
// text area when the settings ask for it.
MessageWindowStyle StyleMetrics(const EngineSettings& s, int index);
// TW_MODE: 0 framed, 1 full screen, 2 the CHG_TW picture; nothing when the style is unchanged.
void SetWindowStyle(Engine& e, int style);
// CHG_TW: the command has set the geometry cells; the picture becomes the style 2 window.
void ChangeWindow(Engine& e, std::string_view picture);
// Makes the window image again from its picture (the plain window colour changed).
void RemakeWindowImage(Engine& e);

// FACE: "" hides the face; "#NAME" a face set of one or two pictures; else one picture.
void SetFace(Engine& e, std::string_view name, int effect);
void ClearFace(Engine& e);
int FaceWidth(Engine& e);

// The name plate: SetSpeakerPlate renders the name ("" hides the plate).
void SetSpeakerPlate(Engine& e, const std::string& name, uint32_t colour);
// Where SetSpeakerPlate starts the name in the name buffer.
int NamePlateTextX(const Engine& e, size_t nameBytes);
void NamePlateAtPageClear(Engine& e);
void HideKeptNamePlate(Engine& e);
void ClearNamePlate(Engine& e);  // off, and its text cleared

// The click-wait icon: advances its animation one frame and gives the cell to show.
int AdvanceClickIcon(Engine& e);
void DrawClickIcon(Engine& e);

// Quick buttons.
void UpdateQuickButtonHover(Engine& e);
void DrawQuickButtons(Engine& e, int alpha);
// Whether (x, y) in game-screen pixels lies on quick button k (1..16).
bool QuickButtonContains(const Engine& e, int k, int x, int y);

// The panic screen of quick button 16: "PANIC.BMP" alone with every sound stopped (nothing
// when the picture is missing), its drawing, and freeing it when it closes.
void ShowPanic(Engine& e);
void DrawPanic(Engine& e);
void ClosePanic(Engine& e);

// The window group: frame, text, face, name plate, quick buttons.
void DrawMessageWindow(Engine& e);

// A w x h box cut from the "win_parts" picture: corners, edges and the tiled centre third.
int MakePartsBox(Engine& e, int width, int height);

}  // namespace vesk
