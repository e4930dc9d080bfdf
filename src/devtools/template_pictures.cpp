#include "devtools/template_pictures.h"

#include <cstdint>

namespace vesk {
namespace {

// Colours are 0xAARRGGBB; pictures are written pixel by pixel without blending, back to front.
Image Canvas(int w, int h, uint32_t argb) {
  Image img;
  img.width = w;
  img.height = h;
  img.bgra.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < img.bgra.size(); i += 4) {
    img.bgra[i] = uint8_t(argb);
    img.bgra[i + 1] = uint8_t(argb >> 8);
    img.bgra[i + 2] = uint8_t(argb >> 16);
    img.bgra[i + 3] = uint8_t(argb >> 24);
  }
  return img;
}

void Put(Image& img, int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  uint8_t* p = &img.bgra[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  p[0] = uint8_t(argb);
  p[1] = uint8_t(argb >> 8);
  p[2] = uint8_t(argb >> 16);
  p[3] = uint8_t(argb >> 24);
}

void FillRect(Image& img, int x, int y, int w, int h, uint32_t argb) {
  for (int yy = y; yy < y + h; ++yy) {
    for (int xx = x; xx < x + w; ++xx) Put(img, xx, yy, argb);
  }
}

// True when (x, y) lies inside a w x h box at the origin whose corners are rounded by r.
bool InRoundedBox(int x, int y, int w, int h, int r) {
  const int cx = x < r ? r : (x >= w - r ? w - r - 1 : x);
  const int cy = y < r ? r : (y >= h - r ? h - r - 1 : y);
  const int dx = x - cx, dy = y - cy;
  return dx * dx + dy * dy <= r * r;
}

// A rounded box with a border `edge` pixels wide.
void RoundedBox(Image& img, int x, int y, int w, int h, int r, int edge, uint32_t fill,
                uint32_t border) {
  for (int yy = 0; yy < h; ++yy) {
    for (int xx = 0; xx < w; ++xx) {
      if (!InRoundedBox(xx, yy, w, h, r)) continue;
      const bool inner = InRoundedBox(xx - edge, yy - edge, w - 2 * edge, h - 2 * edge, r - edge);
      Put(img, x + xx, y + yy, inner ? fill : border);
    }
  }
}

void Ellipse(Image& img, int cx, int cy, int rx, int ry, uint32_t argb) {
  for (int y = -ry; y <= ry; ++y) {
    for (int x = -rx; x <= rx; ++x) {
      if (int64_t(x) * x * ry * ry + int64_t(y) * y * rx * rx <= int64_t(rx) * rx * ry * ry) {
        Put(img, cx + x, cy + y, argb);
      }
    }
  }
}

// A room: a wall that lightens towards the floor, a window with sky, and a wooden floor.
Image Room() {
  Image img = Canvas(1280, 720, 0xFF000000);
  for (int y = 0; y < 520; ++y) {
    const uint32_t v = uint32_t(150 + y * 60 / 520);
    FillRect(img, 0, y, 1280, 1, 0xFF000000 | (v << 16) | ((v - 20) << 8) | (v - 50));
  }
  FillRect(img, 0, 520, 1280, 200, 0xFF7A5230);
  for (int x = 0; x < 1280; x += 160) FillRect(img, x, 520, 4, 200, 0xFF5E3E22);
  FillRect(img, 820, 110, 300, 240, 0xFFEEE6D8);
  FillRect(img, 836, 126, 268, 208, 0xFF8CC4F0);
  FillRect(img, 966, 126, 8, 208, 0xFFEEE6D8);
  FillRect(img, 836, 226, 268, 8, 0xFFEEE6D8);
  return img;
}

// A standing figure on a transparent picture; its face pictures are drawn over it.
Image CharacterBody() {
  Image img = Canvas(400, 640, 0x00000000);
  Ellipse(img, 200, 640, 170, 340, 0xFF4A6FA8);  // dress
  Ellipse(img, 200, 300, 40, 30, 0xFFF2D2BC);    // neck
  Ellipse(img, 200, 170, 110, 130, 0xFF4A3020);  // hair
  Ellipse(img, 200, 190, 90, 105, 0xFFF6DCC8);   // face
  FillRect(img, 110, 80, 180, 50, 0xFF4A3020);   // fringe
  return img;
}

// Eyes and mouth at the body's face; `smile` picks the mouth.
Image CharacterFace(bool smile) {
  Image img = Canvas(400, 640, 0x00000000);
  Ellipse(img, 165, 185, 12, 18, 0xFF302018);
  Ellipse(img, 235, 185, 12, 18, 0xFF302018);
  // Picture rows grow downwards: a smile's corners are higher than its middle.
  if (smile) {
    for (int x = -24; x <= 24; ++x) FillRect(img, 200 + x, 254 - x * x / 40, 1, 4, 0xFFB04848);
  } else {
    for (int x = -20; x <= 20; ++x) FillRect(img, 200 + x, 240 + x * x / 40, 1, 4, 0xFFB04848);
  }
  return img;
}

// 8 cells of 32x32 side by side: a triangle that bobs up and down.
Image ClickIcon() {
  Image img = Canvas(256, 32, 0x00000000);
  const int lift[8] = {0, 2, 4, 6, 6, 4, 2, 0};
  for (int cell = 0; cell < 8; ++cell) {
    for (int row = 0; row < 12; ++row) {
      FillRect(img, cell * 32 + 6 + row, 10 + row + lift[cell], 20 - 2 * row, 1, 0xFFFFFFFF);
    }
  }
  return img;
}

}  // namespace

std::vector<TemplatePicture> DrawTemplatePictures() {
  std::vector<TemplatePicture> out;
  Image window = Canvas(1180, 200, 0x00000000);
  RoundedBox(window, 0, 0, 1180, 200, 16, 3, 0xC0101830, 0xE0C8D4F0);
  out.push_back({"SYS_TW", std::move(window)});
  Image plate = Canvas(240, 48, 0x00000000);
  RoundedBox(plate, 0, 0, 240, 48, 10, 2, 0xE0283C70, 0xF0C8D4F0);
  out.push_back({"SYS_NP", std::move(plate)});
  out.push_back({"SYS_CLICKW", ClickIcon()});
  Image button = Canvas(500, 40, 0x00000000);
  RoundedBox(button, 0, 0, 500, 40, 10, 2, 0xD0203050, 0xF0C8D4F0);
  out.push_back({"SYS_SEL", std::move(button)});
  Image highlight = Canvas(500, 40, 0x00000000);
  RoundedBox(highlight, 0, 0, 500, 40, 10, 2, 0xE0506CA8, 0xFFFFFFFF);
  out.push_back({"SYS_SEL2", std::move(highlight)});
  out.push_back({"BG_ROOM", Room()});
  out.push_back({"CH_MINA_BODY", CharacterBody()});
  out.push_back({"CH_MINA_SMILE", CharacterFace(true)});
  out.push_back({"CH_MINA_SAD", CharacterFace(false)});
  return out;
}

}  // namespace vesk
