// The blocking message box: a grey box with white text lines drawn over the current picture,
// shown until the player presses a key or a mouse button or closes the window.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/sdl/canvas.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

constexpr size_t kMaxLines = 5;
constexpr int kTextSize = 24;
constexpr int kSideMargin = 50;
constexpr Colour kBoxColour{128, 128, 128};
constexpr Colour kTextColour{255, 255, 255};

// Shift-JIS trail bytes are never below 0x40, so a '\n' byte always ends a line.
std::vector<std::u32string> SplitLines(std::string_view sjis) {
  std::vector<std::u32string> lines;
  size_t start = 0;
  while (lines.size() < kMaxLines) {
    const size_t end = sjis.find('\n', start);
    std::string_view line = sjis.substr(start, end == std::string_view::npos ? end : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(SjisToUtf32(line));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// The picture under the box: the current back buffer, or black of the game size before the first
// frame was drawn.
Image BasePicture(const Platform& p) {
  const Image& bb = p.backBuffer;
  if (bb.width > 0 && bb.height > 0 &&
      bb.bgra.size() >= static_cast<size_t>(bb.width) * bb.height * 4) {
    return bb;
  }
  Image img;
  img.width = std::max(p.window.width, 1);
  img.height = std::max(p.window.height, 1);
  img.bgra.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
  return img;
}

// The box is centred and as wide as the widest line plus margins; with n line breaks it spans
// from h/2 - 15n - 45 to h/2 + 15n + 65, and line i starts at h/2 + 30i - 15(n + 1).
Image MessagePicture(const Platform& p, std::string_view sjisText, FontRenderer& font) {
  Image img = BasePicture(p);
  Canvas canvas{img.bgra.data(), img.width, img.height};
  const std::vector<std::u32string> lines = SplitLines(sjisText);
  const int breaks = static_cast<int>(lines.size()) - 1;
  std::vector<int> widths;
  for (const std::u32string& line : lines) widths.push_back(font.Measure(line, kTextSize));
  const int boxWidth = *std::max_element(widths.begin(), widths.end()) + 2 * kSideMargin;
  const int middle = img.height / 2;
  const int top = middle - 15 * breaks - 45;
  const int bottom = middle + 15 * breaks + 65;
  FillBox(canvas, {(img.width - boxWidth) / 2, top, boxWidth, bottom - top}, kBoxColour);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int y = middle + 30 * static_cast<int>(i) - 15 * (breaks + 1);
    font.Draw(canvas, (img.width - widths[i]) / 2, y, lines[i], kTextSize, kTextColour);
  }
  return img;
}

}  // namespace

void SdlBackend::ShowMessage(Platform& p, std::string_view sjisText) {
  if (renderer_ == nullptr) {
    std::fprintf(stderr, "%s\n", SjisToUtf8(sjisText).c_str());
    return;
  }
  FollowStripVisibility(p);
  UploadPicture(MessagePicture(p, sjisText, font_), p.window.integerScaling);
  DrawFrame(p);
  WaitForDismissal(p);
}

void SdlBackend::WaitForDismissal(Platform& p) {
  SDL_Event e;
  // What happened before the box appeared is ordinary input, not an answer to it.
  while (SDL_PollEvent(&e)) {
    if (!HandleEvent(p, e)) {
      SDL_PushEvent(&e);
      return;
    }
  }
  while (SDL_WaitEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT:
        SDL_PushEvent(&e);  // the next Pump ends the application
        return;
      case SDL_KEYDOWN:
        if (e.key.repeat == 0) return;
        break;
      case SDL_MOUSEBUTTONDOWN:
        return;
      case SDL_KEYUP:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        HandleEvent(p, e);
        break;
      case SDL_WINDOWEVENT:
        HandleWindowEvent(p, e.window);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          DrawFrame(p);
        }
        break;
      default:
        break;
    }
  }
}

}  // namespace vesk
