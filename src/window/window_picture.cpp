/*
 * Loads, adopts, frees and draws one window picture, holding the pixel buffer beside the image
 * made from it. Loading goes through adoption, and adoption first releases whatever the picture
 * held.
 */
#include "window/window_picture.h"

#include "core/engine.h"

namespace vesk {

bool LoadWindowPicture(Engine& e, WindowPicture& pic, std::string_view name) {
  AdoptWindowPixels(e, pic, LoadImage(e, name));
  return pic.loaded();
}

void AdoptWindowPixels(Engine& e, WindowPicture& pic, PixelsHandle pixels) {
  ReleaseWindowPicture(e, pic);
  if (pixels == kNoHandle) return;
  pic.pixels = pixels;
  pic.image = ImageFromPixels(e.platform, pixels);
  GetPixelsSize(e.platform, pixels, pic.width, pic.height);
  // A failed image still leaves the adopted pixels stored, so releasing again frees them and
  // resets the picture, because loaded() checks only the image.
  if (pic.image == kNoHandle) ReleaseWindowPicture(e, pic);
}

void ReleaseWindowPicture(Engine& e, WindowPicture& pic) {
  if (pic.image != kNoHandle) ReleaseImage(e.platform, pic.image);
  if (pic.pixels != kNoHandle) ReleasePixels(e.platform, pic.pixels);
  pic = WindowPicture{};
}

void DrawWindowPicture(Engine& e, const WindowPicture& pic, int x, int y, int alpha) {
  if (!pic.loaded() || alpha <= 0) return;
  SetBlendMode(e.platform, BlendMode::kAlpha, alpha);
  // Every picture is shifted by the engine's picture offsets.
  DrawImage(e.platform, x + e.sys.pictureOffsetX, y + e.sys.pictureOffsetY, pic.image, true);
}

}  // namespace vesk
