// The demo's movie: a two-second sunrise drawn frame by frame and encoded as MPEG-1 with a soft
// tone, packed into vq_anim.vsk as OPENING and played by ANIM in scripts/MOVIE.S.
#include <stdexcept>

#include "art.h"
#include "platform/movie_writer.h"

namespace demo_art {

namespace {

constexpr int kW = 320, kH = 180, kFrames = 60;

void PutBgra(std::vector<uint8_t>& bgra, int x, int y, int r, int g, int b) {
  uint8_t* px = &bgra[(size_t(y) * kW + size_t(x)) * 4];
  px[0] = uint8_t(b);
  px[1] = uint8_t(g);
  px[2] = uint8_t(r);
  px[3] = 255;
}

// The sky brightens from night blue to morning while the sun climbs out of the sea.
void DrawSunrise(int frame, std::vector<uint8_t>& bgra) {
  const int t = frame * 255 / (kFrames - 1);
  const int sunX = kW / 2, sunY = kH * 3 / 4 - frame * kH / (2 * kFrames), radius = 22;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      const int dx = x - sunX, dy = y - sunY;
      if (y >= kH * 3 / 4) {
        PutBgra(bgra, x, y, 20 + t / 8, 40 + t / 5, 90 + t / 3);  // the sea
      } else if (dx * dx + dy * dy <= radius * radius) {
        PutBgra(bgra, x, y, 255, 200 + t / 5, 80);
      } else {
        PutBgra(bgra, x, y, 10 + t * 3 / 4, 20 + t * 2 / 3, 60 + t * 2 / 3 * y / kH);
      }
    }
  }
}

}  // namespace

void DrawMovieArt(const ArtSink& sink) {
  vesk::MovieRecipe recipe;
  recipe.width = kW;
  recipe.height = kH;
  recipe.frameCount = kFrames;
  recipe.drawFrame = DrawSunrise;
  recipe.toneHz = 330;
  recipe.toneAmplitude = 3000;
  std::string error;
  if (!vesk::WriteMovie(sink.dir / "OPENING.mpg", recipe, error)) throw std::runtime_error(error);
}

}  // namespace demo_art
