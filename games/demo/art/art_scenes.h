// The scene demo's pictures, split by kind; DrawSceneArt (art.h) runs them all.
#pragma once

#include <string>

#include "art.h"

namespace demo_art {

// Sprite-set bodies and faces of the two characters: CH_HR_B1/B2/FA/FB, CH_AO_B1/B2/FA/FB.
void DrawFigureArt(const ArtSink& sink);
// Writes a picture as a baseline JPEG of the given quality; throws on a write error.
void SaveJpeg(const std::filesystem::path& file, const vesk::Image& img, int quality);

}  // namespace demo_art
