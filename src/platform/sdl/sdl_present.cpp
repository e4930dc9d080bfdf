// Presenting: the finished back buffer goes to a streaming texture that is scaled into the window
// below the menu strip with its aspect ratio kept; the strip and an open dropdown are drawn on top.
#include <SDL.h>

#include "platform/sdl/present_pace.h"
#include "platform/sdl/sdl_window.h"

namespace vesk {
namespace {

// Replaces *texture with one of the given size unless it already has it.
bool EnsureTexture(SDL_Renderer* renderer, SDL_Texture*& texture, int access, int width,
                   int height) {
  int w = 0;
  int h = 0;
  if (texture != nullptr && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 &&
      w == width && h == height) {
    return true;
  }
  if (texture != nullptr) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, access, width, height);
  if (texture == nullptr) return false;
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  return true;
}

}  // namespace

void SdlBackend::Present(Platform& p, const Image& backBuffer) {
  if (renderer_ == nullptr) return;
  if (audio_) audio_->KeepRunning();
  FollowStripVisibility(p);
  UploadPicture(backBuffer, p.window.integerScaling);
  DrawFrame(p);
  KeepRefreshPace();
}

// The driver's vertical-blank wait normally paces presenting; where it does not, we wait.
void SdlBackend::KeepRefreshPace() {
  SDL_DisplayMode mode;
  const int hz = SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0 ? mode.refresh_rate : 0;
  Uint64 now = SDL_GetPerformanceCounter();
  if (lastPresent_ != 0) {
    const Uint32 wait = PresentDelayMs(now - lastPresent_, SDL_GetPerformanceFrequency(), hz);
    if (wait > 0) {
      SDL_Delay(wait);
      now = SDL_GetPerformanceCounter();
    }
  }
  lastPresent_ = now;
}

void SdlBackend::UploadPicture(const Image& picture, bool crisp) {
  const size_t needed = static_cast<size_t>(picture.width) * picture.height * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.bgra.size() < needed) return;
  if (!EnsureTexture(renderer_, picture_, SDL_TEXTUREACCESS_STREAMING, picture.width,
                     picture.height)) {
    return;
  }
  // Scaled pictures are filtered unless the player asked for crisp pixels; at magnification 1
  // the filter leaves every pixel exact.
  SDL_SetTextureScaleMode(picture_, crisp ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  SDL_UpdateTexture(picture_, nullptr, picture.bgra.data(), picture.width * 4);
}

void SdlBackend::RefreshMenuTextures(const Platform& p) {
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const bool changed = menu_.Refresh(p.menu, width, font_);
  if (!changed && strip_ != nullptr) return;
  if (EnsureTexture(renderer_, strip_, SDL_TEXTUREACCESS_STATIC, menu_.Width(),
                    MenuStrip::kHeight)) {
    SDL_UpdateTexture(strip_, nullptr, menu_.StripPixels().data(), menu_.Width() * 4);
  }
  const ScreenRect box = menu_.DropdownBox();
  if (menu_.DropdownShown() &&
      EnsureTexture(renderer_, dropdown_, SDL_TEXTUREACCESS_STATIC, box.w, box.h)) {
    SDL_UpdateTexture(dropdown_, nullptr, menu_.DropdownPixels().data(), box.w * 4);
  }
}

void SdlBackend::DrawFrame(const Platform& p) {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const WindowLayout layout = Layout(p);
  if (picture_ != nullptr) {
    const SDL_Rect dst{layout.picture.x, layout.picture.y, layout.picture.w, layout.picture.h};
    SDL_RenderCopy(renderer_, picture_, nullptr, &dst);
  }
  if (stripShown_) {
    RefreshMenuTextures(p);
    // The strip is laid out in window points; on a high-DPI display it is stretched to pixels.
    const ScreenRect strip = WindowToDrawable(layout, {0, 0, menu_.Width(), MenuStrip::kHeight});
    const SDL_Rect stripDst{strip.x, strip.y, strip.w, strip.h};
    if (strip_ != nullptr) SDL_RenderCopy(renderer_, strip_, nullptr, &stripDst);
    const ScreenRect box = WindowToDrawable(layout, menu_.DropdownBox());
    const SDL_Rect dropDst{box.x, box.y, box.w, box.h};
    if (menu_.DropdownShown() && dropdown_ != nullptr) {
      SDL_RenderCopy(renderer_, dropdown_, nullptr, &dropDst);
    }
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace vesk
