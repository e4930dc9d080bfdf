// The two demo characters: silhouettes with a head, hair and clothes, two bodies (outfits) each,
// and two faces (smiling, surprised) drawn as separate pictures that the sprite set lays over
// the body at its face offset.
#include "art.h"
#include "art_scenes.h"
#include "art_shapes.h"

namespace demo_art {
namespace {

constexpr int kBodyW = 240, kBodyH = 600;
constexpr int kFaceW = 120, kFaceH = 70;  // drawn at (kFaceX, kFaceY) on the body
constexpr double kPi = 3.14159265358979;

struct Look {
  uint32_t hair, skin, clothes, trim;
  bool longHair;
};

vesk::Image Body(const Look& look, bool jacket) {
  vesk::Image img = Canvas(kBodyW, kBodyH, 0);
  if (look.longHair) FillEllipse(img, 120, 190, 84, 150, look.hair);
  FillTrapezoid(img, 180, 104, 136, 232, 100, 140, look.skin);      // neck
  FillEllipse(img, 120, 262, 86, 40, look.clothes);                 // shoulders
  FillTrapezoid(img, 262, 34, 206, kBodyH, 22, 218, look.clothes);  // torso
  FillTrapezoid(img, 226, 112, 128, 330, 100, 140, look.skin);      // collar opening
  if (jacket) {
    FillTrapezoid(img, 240, 96, 112, kBodyH, 70, 96, look.trim);  // lapels
    FillTrapezoid(img, 240, 128, 144, kBodyH, 144, 170, look.trim);
  } else {
    FillTrapezoid(img, 226, 100, 112, 300, 112, 120, look.trim);  // ribbon
    FillTrapezoid(img, 226, 128, 140, 300, 120, 128, look.trim);
  }
  FillEllipse(img, 120, 125, 60, 68, look.skin);                      // head
  FillEllipse(img, 120, 86, 66, 40, look.hair);                       // fringe
  FillEllipse(img, 64, 128, 13, look.longHair ? 70 : 40, look.hair);  // side locks
  FillEllipse(img, 176, 128, 13, look.longHair ? 70 : 40, look.hair);
  return img;
}

vesk::Image Face(bool surprised) {
  vesk::Image img = Canvas(kFaceW, kFaceH, 0);
  for (double x : {35.0, 85.0}) {
    FillEllipse(img, x, 26, 7, surprised ? 11 : 9, 0xFF2A2030);
    FillEllipse(img, x + 2, 22, 2.5, 3, 0xFFFFFFFF);  // highlight
    FillEllipse(img, x, 44, 10, 5, 0x60F08080);       // blush
  }
  if (surprised) {
    FillEllipse(img, 60, 56, 7, 9, 0xFF902838);
  } else {
    StrokeArc(img, 60, 48, 12, 9, 0.25, kPi - 0.25, 3, 0xFF902838);
  }
  return img;
}

void Character(const ArtSink& sink, const std::string& prefix, const Look& look, uint32_t outfit2,
               uint32_t trim2) {
  Save(sink, prefix + "B1", Body(look, false));
  Look second = look;
  second.clothes = outfit2;
  second.trim = trim2;
  Save(sink, prefix + "B2", Body(second, true));
  Save(sink, prefix + "FA", Face(false));
  Save(sink, prefix + "FB", Face(true));
}

}  // namespace

void DrawFigureArt(const ArtSink& sink) {
  Character(sink, "CH_HR_", {0xFF5A3A2A, 0xFFF6D7C0, 0xFF3E6FB0, 0xFFE04050, true}, 0xFFC04A5A,
            0xFFF0E0D0);
  Character(sink, "CH_AO_", {0xFF202838, 0xFFF0D0B4, 0xFF4A7A4A, 0xFFE0C040, false}, 0xFF5A5A68,
            0xFFD8D8E0);
}

}  // namespace demo_art
