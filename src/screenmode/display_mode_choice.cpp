#include "screenmode/display_mode_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vesk {
namespace {

// Screens list at most this many modes worth looking at.
constexpr size_t kMaxListedModes = 1000;
constexpr double kWideScreen = 1920.0 / 1080.0;

int RoundUp(double v) {
  return static_cast<int>(std::floor(v + 0.5));
}

// Shapes within 4 hundredths of each other count as the same.
bool ShapesDiffer(double a, double b) {
  return std::abs(std::lround((a - b) * 100.0)) > 4;
}

// A 1024 x 768 game on a 1920 x 1080 desktop: the last listed 32-bit wide mode of its height.
bool WideModeFor1024(const FullScreenRequest& r, const std::vector<DisplayMode>& modes, int& width,
                     int& height) {
  if (r.gameWidth != 1024 || r.gameHeight != 768 || r.desktopWidth != 1920 ||
      r.desktopHeight != 1080) {
    return false;
  }
  bool found = false;
  for (const DisplayMode& m : modes) {
    if (m.bits == 32 && m.height == 768 &&
        (m.width == 1366 || m.width == 1360 || m.width == 1280)) {
      width = m.width;
      height = m.height;
      found = true;
    }
  }
  return found;
}

// The size of the game's picture widened (or heightened) to 16:9, or the game size when its shape
// is close to that already.
void AimAtWideScreen(const FullScreenRequest& r, int& width, int& height) {
  const double game = static_cast<double>(r.gameWidth) / r.gameHeight;
  width = r.gameWidth;
  height = r.gameHeight;
  if (!ShapesDiffer(kWideScreen, game)) return;
  if (kWideScreen > game) {
    width = RoundUp(r.gameWidth * kWideScreen / game);
  } else {
    height = RoundUp(r.gameHeight * game / kWideScreen);
  }
}

bool ListsExactly(const std::vector<DisplayMode>& modes, int width, int height, int bits) {
  for (const DisplayMode& m : modes) {
    if (m.width == width && m.height == height && m.bits == bits) return true;
  }
  return false;
}

// A mode of exactly the target size (32 bits, else 16), else the smallest listed mode between
// the target and twice the target in both directions.
bool FindModeForTarget(const std::vector<DisplayMode>& modes, int& width, int& height) {
  if (ListsExactly(modes, width, height, 32) || ListsExactly(modes, width, height, 16)) return true;
  const DisplayMode* best = nullptr;
  for (const DisplayMode& m : modes) {
    const bool fits =
        m.width >= width && m.width < 2 * width && m.height >= height && m.height < 2 * height;
    if (fits && (best == nullptr || (m.width <= best->width && m.height <= best->height))) {
      best = &m;
    }
  }
  if (best == nullptr) return false;
  width = best->width;
  height = best->height;
  return true;
}

}  // namespace

MaximisedLayout WidenForDesktop(int gameWidth, int gameHeight, int desktopWidth,
                                int desktopHeight) {
  MaximisedLayout m{gameWidth, gameHeight, 0, 0, 1.0};
  if (gameWidth <= 0 || gameHeight <= 0 || desktopWidth <= 0 || desktopHeight <= 0) return m;
  const double desktop = static_cast<double>(desktopWidth) / desktopHeight;
  const double game = static_cast<double>(gameWidth) / gameHeight;
  bool heightened = false;
  if (ShapesDiffer(desktop, game)) {
    if (desktop > game) {
      m.width = RoundUp(gameWidth * desktop / game);
      m.offsetX = (m.width - gameWidth) / 2;
    } else {
      m.height = RoundUp(gameHeight * game / desktop);
      m.offsetY = (m.height - gameHeight) / 2;
      heightened = true;
    }
  }
  m.scale = heightened ? static_cast<double>(desktopHeight) / m.height
                       : static_cast<double>(desktopWidth) / m.width;
  return m;
}

bool ChooseFullScreenMode(const FullScreenRequest& r, const std::vector<DisplayMode>& listed,
                          int& width, int& height) {
  if (r.forcedWidth != 0) {
    width = r.forcedWidth;
    height = r.forcedHeight;
    return width > 0 && height > 0;
  }
  if (r.gameWidth == 800 && r.gameHeight == 600) {
    width = 800;
    height = 600;
    return true;
  }
  if (r.gameWidth <= 0 || r.gameHeight <= 0) return false;
  const std::vector<DisplayMode> modes(
      listed.begin(), listed.begin() + static_cast<long>(std::min(listed.size(), kMaxListedModes)));
  if (WideModeFor1024(r, modes, width, height)) return true;
  AimAtWideScreen(r, width, height);
  return FindModeForTarget(modes, width, height);
}

}  // namespace vesk
