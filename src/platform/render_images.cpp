// Drawable images: making them from pixel buffers and files, render targets, screen captures,
// the back buffer and the draw target.
#include <algorithm>

#include "platform/handle_slots.h"
#include "platform/pixel_ops.h"
#include "platform/platform.h"
#include "platform/render_internal.h"

namespace vesk {
namespace {

// Pixels start as all zeros, so without alpha each fourth byte is set to 255, giving opaque black;
// a 2x1 image is 8 bytes, with bytes 3 and 7 set to 255.
Image BlankImage(int width, int height, bool hasAlpha) {
  Image img;
  img.width = width;
  img.height = height;
  img.hasAlpha = hasAlpha;
  img.bgra.assign(static_cast<size_t>(width) * height * 4, 0);
  if (!hasAlpha) {
    for (size_t i = 3; i < img.bgra.size(); i += 4) img.bgra[i] = 255;
  }
  return img;
}

ImageHandle AddImage(Platform& p, Image&& img) {
  return StoreInSlot(p.images, std::move(img));
}

}  // namespace

// A null from UsablePixels gives kNoHandle. Paletted buffers always get an alpha channel. Other
// buffers copy their BGRA bytes as they are and only have alpha forced to 255 when they lack it.
ImageHandle ImageFromPixels(Platform& p, PixelsHandle h) {
  const PixelBuffer* b = UsablePixels(p, h);
  if (b == nullptr) return kNoHandle;
  Image img = BlankImage(b->width, b->height, b->hasAlpha || b->paletted);
  if (!b->paletted) {
    img.bgra = b->data;
    if (!img.hasAlpha) {
      for (size_t i = 3; i < img.bgra.size(); i += 4) img.bgra[i] = 255;
    }
    return AddImage(p, std::move(img));
  }
  for (int y = 0; y < b->height; ++y) {
    for (int x = 0; x < b->width; ++x) {
      const uint32_t argb = PixelArgb(*b, x, y);
      uint8_t* d = PixelPtr(img, x, y);
      // Shifts of 0, 8, 16 and 24 put blue, green, red and alpha into bytes 0 to 3; 0x80FF0000
      // becomes 0, 0, 255, 128.
      for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(argb >> (8 * i));
    }
  }
  return AddImage(p, std::move(img));
}

// Each pixel's grey level is the low byte of its ARGB value, copied into all three colour bytes;
// alpha stays 255 from BlankImage.
ImageHandle RuleImageFromPixels(Platform& p, PixelsHandle h) {
  const PixelBuffer* b = UsablePixels(p, h);
  if (b == nullptr) return kNoHandle;
  Image img = BlankImage(b->width, b->height, false);
  img.isRule = true;
  for (int y = 0; y < b->height; ++y) {
    for (int x = 0; x < b->width; ++x) {
      auto level = static_cast<uint8_t>(PixelArgb(*b, x, y));
      uint8_t* d = PixelPtr(img, x, y);
      d[0] = d[1] = d[2] = level;
    }
  }
  return AddImage(p, std::move(img));
}

ImageHandle LoadImageFile(Platform& p, const std::filesystem::path& pngFile) {
  PixelsHandle pixels = LoadPixelsFile(p, pngFile);
  if (pixels == kNoHandle) return kNoHandle;
  ImageHandle img = ImageFromPixels(p, pixels);
  // The pixel buffer is released whether or not the image was made, so only the image outlives
  // this call.
  ReleasePixels(p, pixels);
  return img;
}

ImageHandle CreateRenderTarget(Platform& p, int width, int height, bool withAlpha) {
  if (!ValidPictureSize(width, height)) return kNoHandle;
  return AddImage(p, BlankImage(width, height, withAlpha));
}

// Areas outside the draw target keep BlankImage's fill. With x1 = -2, x2 = 3 and a target 10 wide,
// r.x0 is 0 and three pixels land at column 2 of the 5-wide image.
ImageHandle CaptureScreen(Platform& p, int x1, int y1, int x2, int y2) {
  if (!ValidPictureSize(x2 - x1, y2 - y1)) return kNoHandle;
  const Image* target = DrawTarget(p);
  if (target == nullptr) return kNoHandle;
  const Image& src = *target;
  Image img = BlankImage(x2 - x1, y2 - y1, src.hasAlpha);
  Rect r = Intersect({x1, y1, x2, y2}, {0, 0, src.width, src.height});
  // The Empty() test stops the loop when the clipped columns are empty, even if some rows remain.
  for (int y = r.y0; y < r.y1 && !r.Empty(); ++y) {
    std::copy_n(PixelPtr(src, r.x0, y), static_cast<size_t>(r.x1 - r.x0) * 4,
                PixelPtr(img, r.x0 - x1, y - y1));
  }
  return AddImage(p, std::move(img));
}

// The copied area is clipped to both the draw target and the buffer placed at (x1, y1). Buffer
// pixels outside it are left as they were, and the result is still true when nothing overlaps.
bool CaptureScreenPixels(Platform& p, int x1, int y1, int x2, int y2, PixelsHandle dst) {
  PixelBuffer* b = UsablePixels(p, dst);
  const Image* target = DrawTarget(p);
  if (b == nullptr || b->paletted || target == nullptr) return false;
  const Image& src = *target;
  Rect r = Intersect({x1, y1, x2, y2}, {0, 0, src.width, src.height});
  r = Intersect(r, {x1, y1, x1 + b->width, y1 + b->height});
  for (int y = r.y0; y < r.y1 && !r.Empty(); ++y) {
    uint8_t* d = &b->data[(static_cast<size_t>(y - y1) * b->width + (r.x0 - x1)) * 4];
    std::copy_n(PixelPtr(src, r.x0, y), static_cast<size_t>(r.x1 - r.x0) * 4, d);
    if (!b->hasAlpha) {
      for (int x = r.x0; x < r.x1; ++x, d += 4) d[3] = 255;
    }
  }
  return true;
}

void ReleaseImage(Platform& p, ImageHandle h) {
  if (SlotAt(p.images, h) == nullptr) return;
  // If the released image was the draw target, drawing falls back to the back buffer.
  p.images[h].reset();
  if (p.drawTarget == h) p.drawTarget = kBackBuffer;
}

bool GetImageSize(Platform& p, ImageHandle h, int& width, int& height) {
  const Image* img = GetImage(p, h);
  if (img == nullptr) return false;
  width = img->width;
  height = img->height;
  return true;
}

Image* GetImage(Platform& p, ImageHandle h) {
  // kBackBuffer is never a slot index; it always maps to the platform's own back buffer.
  return h == kBackBuffer ? &p.backBuffer : SlotAt(p.images, h);
}

int LiveImageCount(const Platform& p) {
  return CountFilledSlots(p.images);
}

void ResizeBackBuffer(Platform& p, int width, int height) {
  // hasAlpha is cleared after either branch, so the back buffer is never treated as having alpha.
  p.backBuffer = ValidPictureSize(width, height) ? BlankImage(width, height, false) : Image{};
  p.backBuffer.hasAlpha = false;
}

bool SetDrawTarget(Platform& p, ImageHandle target) {
  // Handles that resolve to no image fail and leave the current target unchanged.
  if (GetImage(p, target) == nullptr) return false;
  p.drawTarget = target;
  return true;
}

bool ImageIsUsable(const Image& img) {
  // A 3x2 image needs exactly 24 bytes; any other size makes it unusable.
  return img.width >= 0 && img.height >= 0 &&
         img.bgra.size() == static_cast<size_t>(img.width) * img.height * 4;
}

Image* DrawTarget(Platform& p) {
  Image* img = GetImage(p, p.drawTarget);
  if (img == nullptr) img = &p.backBuffer;
  return ImageIsUsable(*img) ? img : nullptr;
}

void ClearScreen(Platform& p) {
  Image* target = DrawTarget(p);
  if (target == nullptr) return;
  Image& t = *target;
  // A target with alpha is cleared to fully transparent zeros rather than opaque black.
  if (t.hasAlpha) {
    std::fill(t.bgra.begin(), t.bgra.end(), 0);
    return;
  }
  // Opaque black in one pass over the pixels.
  const size_t n = t.bgra.size() / 4;
  uint8_t* px = t.bgra.data();
  for (size_t i = 0; i < n; ++i, px += 4) {
    px[0] = px[1] = px[2] = 0;
    px[3] = 255;
  }
}

const Image* SourceImage(Platform& p, ImageHandle h, Image& copy) {
  const Image* img = GetImage(p, h);
  if (img == nullptr || !ImageIsUsable(*img)) return nullptr;
  // Drawing an image onto itself reads a copy, so pixels already written are not read back
  // mid-draw.
  if (h != p.drawTarget) return img;
  copy = *img;
  return &copy;
}

PixelPainter MakePainter(const Platform& p, const Image& target, bool useAlpha) {
  PixelPainter pp;
  pp.mode = p.blendMode;
  pp.alpha = p.blendAlpha;
  // Brightness is stored in blue, green, red order to match the BGRA byte order that Bright
  // indexes.
  pp.bright[0] = p.brightB;
  pp.bright[1] = p.brightG;
  pp.bright[2] = p.brightR;
  pp.useAlpha = useAlpha;
  pp.targetAlpha = target.hasAlpha;
  return pp;
}

void SetBlendMode(Platform& p, BlendMode mode, int alpha) {
  p.blendMode = mode;
  // Out-of-range values are clamped: 300 becomes 255 and -5 becomes 0.
  p.blendAlpha = std::clamp(alpha, 0, 255);
}

void SetDrawBrightness(Platform& p, int r, int g, int b) {
  p.brightR = std::clamp(r, 0, 255);
  p.brightG = std::clamp(g, 0, 255);
  p.brightB = std::clamp(b, 0, 255);
}

}  // namespace vesk
