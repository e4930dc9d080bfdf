// The F12 picture: a request taken at the next composed frame, and the line that says where the
// file went, shown over the picture for a moment.
#pragma once

#include <string>

#include "platform/platform.h"

namespace vesk {

struct ScreenshotState {
  bool requested = false;
  std::string notice;  // Shift-JIS
  int noticeFrames = 0;
  PixelsHandle noticePixels = kNoHandle;
  ImageHandle noticeImage = kNoHandle;
};

}  // namespace vesk
