// The demo game's pictures are drawn by code at build time, so the repository holds no binary
// art and every picture can be regenerated exactly. Each topic file draws its pictures and saves
// them through an ArtSink; art_main.cpp runs every topic.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform.h"

namespace demo_art {

struct ArtSink {
  std::filesystem::path dir;  // every picture becomes dir/NAME.png
};

// A picture of w x h filled with one colour (0xAARRGGBB).
vesk::Image Canvas(int w, int h, uint32_t argb);
// Sets one pixel; coordinates outside the picture are ignored.
void Put(vesk::Image& img, int x, int y, uint32_t argb);
// Fills the rectangle, clipped to the picture.
void FillRect(vesk::Image& img, int x, int y, int w, int h, uint32_t argb);
// Writes NAME.png (names as the scripts use them, upper case); throws on a write error so the
// build stops instead of packing a game with a picture missing.
void Save(const ArtSink& sink, const std::string& name, const vesk::Image& img);

// Topics, one per file.
void DrawBackgroundArt(const ArtSink& sink);
void DrawMovieArt(const ArtSink& sink);  // OPENING.mpg, packed into vq_anim.vsk
void DrawChoiceArt(const ArtSink& sink);
void DrawWindowArt(const ArtSink& sink);
void DrawSceneArt(const ArtSink& sink);
void DrawMenuArt(const ArtSink& sink);  // title, dialog panel, side menu
void DrawBacklogArt(const ArtSink& sink);
void DrawSaveArt(const ArtSink& sink);  // the save and load screen
void DrawSettingsArt(const ArtSink& sink);
void DrawChartArt(const ArtSink& sink);            // the flow chart and the staff roll
void DrawSymbolArt(const ArtSink& sink);           // the emotion symbols of _OBJECT.S
void DrawExtrasArt(const ArtSink& sink);           // the extras pages (scripts/_VIEW.S)
void DrawBattleArt(const ArtSink& sink);           // the battle (scripts/MAPCTRL.S)
void DrawCharacterViewerArt(const ArtSink& sink);  // the extras' character viewer page

}  // namespace demo_art
