#include "platform/sdl/sdl_backend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/sdl/sdl_window.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

int StripHeightFor(const Platform& p) {
  return p.window.windowed && !p.menu.items.empty() ? MenuStrip::kHeight : 0;
}

// The window size that shows the game picture at the configured magnification.
void ConfiguredSize(const Platform& p, int& width, int& height) {
  const double scale = p.window.scale > 0.0 ? p.window.scale : 1.0;
  width = std::max(1, static_cast<int>(std::lround(p.window.width * scale)));
  height = std::max(1, static_cast<int>(std::lround(p.window.height * scale))) + StripHeightFor(p);
}

std::string WindowTitle(const Platform& p) {
  return p.window.title.empty() ? std::string("vesk") : SjisToUtf8(p.window.title);
}

// True colour counts as 32 bits, as the engine asks for it, whatever padding the mode has.
int ModeBits(const SDL_DisplayMode& m) {
  const int bits = static_cast<int>(SDL_BITSPERPIXEL(m.format));
  return bits >= 24 ? 32 : bits;
}

bool FindDisplayMode(int display, const WindowConfig& w, SDL_DisplayMode& found) {
  const int count = SDL_GetNumDisplayModes(display);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(display, i, &m) != 0) continue;
    if (m.w == w.width && m.h == w.height && ModeBits(m) == w.bits) {
      found = m;
      return true;
    }
  }
  return false;
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend() {
  return std::make_unique<SdlBackend>();
}

std::optional<ScreenRect> FindMenuItemOnScreen(Backend& backend, const Platform& p,
                                               std::string_view sjisName) {
  auto* sdl = dynamic_cast<SdlBackend*>(&backend);
  if (sdl == nullptr) return std::nullopt;
  return sdl->FindMenuItem(p, sjisName);
}

SdlBackend::~SdlBackend() {
  Destroy();
}

bool SdlBackend::InitVideo() {
  if (videoInited_) return true;
  // Presenting waits for the vertical blank; the frame loop's pacing relies on it.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
  // A click that activates the window also counts as a click, as players expect from a game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Switching away from a full-screen game leaves it on screen instead of minimising it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoInited_ = true;
  return true;
}

bool SdlBackend::Open(Platform& p) {
  if (window_ != nullptr) return true;
  if (!InitVideo()) {
    std::fprintf(stderr, "vesk: cannot start the display: %s\n", SDL_GetError());
    return false;
  }
  int width = 0;
  int height = 0;
  ConfiguredSize(p, width, height);
  const bool placed = p.window.posX >= 0 && p.window.posY >= 0;
  // On a high-DPI display the renderer draws into the window's real pixels.
  Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI;
  if (p.window.resizable) flags |= SDL_WINDOW_RESIZABLE;
  window_ =
      SDL_CreateWindow(WindowTitle(p).c_str(), placed ? p.window.posX : SDL_WINDOWPOS_CENTERED,
                       placed ? p.window.posY : SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_ != nullptr) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "vesk: cannot open the window: %s\n", SDL_GetError());
    Destroy();
    return false;
  }
  std::string fontError;
  if (!font_.Open(fontError)) {
    std::fprintf(stderr, "vesk: menu and message texts stay blank: %s\n", fontError.c_str());
  }
  stripShown_ = StripHeightFor(p) > 0;
  audio_ = std::make_unique<SdlAudio>(p);
  ApplyWindowConfig(p);
  SDL_RaiseWindow(window_);
  DrawFrame(p);  // black under the menu strip until the first picture arrives
  return true;
}

void SdlBackend::Close(Platform&) {
  Destroy();
}

void SdlBackend::Destroy() {
  audio_.reset();
  for (SDL_Texture** t : {&picture_, &strip_, &dropdown_}) {
    if (*t != nullptr) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  lastPresent_ = 0;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  font_.Close();
  menu_ = MenuStrip();
  if (videoInited_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoInited_ = false;
}

void SdlBackend::ApplyWindowConfig(Platform& p) {
  ApplyDisplayConfig(p);
}

bool SdlBackend::ApplyDisplayConfig(Platform& p) {
  if (window_ == nullptr) return true;
  SDL_SetWindowTitle(window_, WindowTitle(p).c_str());
  SDL_SetWindowResizable(window_, p.window.resizable ? SDL_TRUE : SDL_FALSE);
  // Style 0 is the normal frame; the other styles (2 for the maximised mode) have none.
  SDL_SetWindowBordered(window_, p.window.frameStyle == 0 ? SDL_TRUE : SDL_FALSE);
  SDL_ShowCursor(p.window.cursorShown ? SDL_ENABLE : SDL_DISABLE);
  if (!p.window.windowed) return EnterFullScreen(p);
  LeaveFullScreenWindow();
  FitWindowToConfig(p);
  if (p.window.posX >= 0 && p.window.posY >= 0) {
    SDL_SetWindowPosition(window_, p.window.posX, p.window.posY);
    placed_ = true;
  } else if (placed_) {
    // Placed before (the maximised mode's corner) and no longer: centred, as on opening.
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    placed_ = false;
  }
  return true;
}

// Real full screen: the display switches to the game's mode, so the picture needs no scaling.
// A size the display does not list is refused and the engine falls back as it decides.
bool SdlBackend::EnterFullScreen(const Platform& p) {
  SDL_DisplayMode mode;
  if (!FindDisplayMode(DisplayIndex(), p.window, mode)) return false;
  if (SDL_SetWindowDisplayMode(window_, &mode) != 0) return false;
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if ((flags & SDL_WINDOW_FULLSCREEN_DESKTOP) != SDL_WINDOW_FULLSCREEN &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0) {
    return false;
  }
  menu_.CloseDropdown();
  stripShown_ = false;
  return true;
}

void SdlBackend::LeaveFullScreenWindow() {
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0)
    SDL_SetWindowFullscreen(window_, 0);
}

std::vector<DisplayMode> SdlBackend::DisplayModes(Platform&) {
  std::vector<DisplayMode> modes;
  if (!InitVideo()) return modes;
  const int count = SDL_GetNumDisplayModes(DisplayIndex());
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode m;
    if (SDL_GetDisplayMode(DisplayIndex(), i, &m) == 0) modes.push_back({m.w, m.h, ModeBits(m)});
  }
  return modes;
}

void SdlBackend::FitWindowToConfig(const Platform& p) {
  int width = 0;
  int height = 0;
  ConfiguredSize(p, width, height);
  stripShown_ = StripHeightFor(p) > 0;
  SDL_SetWindowSize(window_, width, height);
}

// The strip comes and goes with the menu items; the window grows or shrinks by its height so the
// game picture keeps its size.
void SdlBackend::FollowStripVisibility(const Platform& p) {
  const bool shown = StripHeightFor(p) > 0;
  if (shown == stripShown_ || window_ == nullptr) return;
  stripShown_ = shown;
  if (!shown) menu_.CloseDropdown();
  if (!p.window.windowed) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  height += shown ? MenuStrip::kHeight : -MenuStrip::kHeight;
  SDL_SetWindowSize(window_, width, std::max(height, 1));
}

WindowLayout SdlBackend::Layout(const Platform& p) const {
  ViewportSizes sizes;
  if (window_ != nullptr) SDL_GetWindowSize(window_, &sizes.windowWidth, &sizes.windowHeight);
  if (renderer_ != nullptr) {
    SDL_GetRendererOutputSize(renderer_, &sizes.drawableWidth, &sizes.drawableHeight);
  }
  sizes.stripHeight = stripShown_ ? MenuStrip::kHeight : 0;
  sizes.gameWidth = p.window.width;
  sizes.gameHeight = p.window.height;
  sizes.integerScaling = p.window.integerScaling;
  return ComputeWindowLayout(sizes);
}

int64_t SdlBackend::NowMs(Platform&) {
  return static_cast<int64_t>(SDL_GetTicks64());
}

void SdlBackend::SleepMs(Platform&, int ms) {
  if (ms > 0) SDL_Delay(static_cast<Uint32>(ms));
}

int SdlBackend::DisplayIndex() const {
  const int index = window_ != nullptr ? SDL_GetWindowDisplayIndex(window_) : 0;
  return index >= 0 ? index : 0;
}

int SdlBackend::RefreshRateHz(Platform&) {
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) != 0) return 0;
  return mode.refresh_rate;
}

void SdlBackend::DesktopSize(Platform&, int& width, int& height, int& workAreaHeight) {
  width = height = workAreaHeight = 0;
  SDL_DisplayMode mode;
  if (!InitVideo() || SDL_GetDesktopDisplayMode(DisplayIndex(), &mode) != 0) return;
  width = mode.w;
  height = mode.h;
  SDL_Rect usable;
  workAreaHeight = SDL_GetDisplayUsableBounds(DisplayIndex(), &usable) == 0 ? usable.h : height;
}

// In the window the magnification is what the player sees: the picture area's height over the
// game height. While that is still the height the configured magnification gives, the configured
// value itself is reported, so rounding to whole pixels never looks like a resize to the engine.
// Full screen keeps the configured magnification, which applies again on return.
double SdlBackend::ObservedWindowScale(Platform& p) {
  if (window_ == nullptr || !p.window.windowed || p.window.height <= 0) return p.window.scale;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  const int pictureHeight = height - (stripShown_ ? MenuStrip::kHeight : 0);
  int configuredWidth = 0;
  int configuredHeight = 0;
  ConfiguredSize(p, configuredWidth, configuredHeight);
  if (pictureHeight == configuredHeight - StripHeightFor(p)) return p.window.scale;
  return static_cast<double>(pictureHeight) / p.window.height;
}

void SdlBackend::WarpPointer(Platform& p, int x, int y) {
  if (window_ == nullptr) return;
  GameToWindow(Layout(p), x, y, mouseX_, mouseY_);
  SDL_WarpMouseInWindow(window_, mouseX_, mouseY_);
  UpdatePointer(p);
}

void SdlBackend::SetTextInputRect(Platform& p, int x, int y) {
  if (window_ == nullptr) return;
  SDL_Rect area{0, 0, 1, 1};
  GameToWindow(Layout(p), x, y, area.x, area.y);
  SDL_SetTextInputRect(&area);
}

std::optional<ScreenRect> SdlBackend::FindMenuItem(const Platform& p, std::string_view sjisName) {
  if (window_ == nullptr) return std::nullopt;
  FollowStripVisibility(p);
  if (!stripShown_) return std::nullopt;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  menu_.Refresh(p.menu, width, font_);
  return menu_.Find(sjisName);
}

}  // namespace vesk
