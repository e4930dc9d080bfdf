// The strip over the top of the window that shows why a script was not reloaded.
#include "core/engine.h"
#include "devtools/live_reload.h"
#include "text/small_text.h"

namespace vesk {
namespace {

constexpr int kStripLineHeight = 18;
constexpr int kStripMaxLines = 6;

void ReleaseStrip(Engine& e, LiveReload& lr) {
  if (lr.stripImage != kNoHandle) ReleaseImage(e.platform, lr.stripImage);
  lr.stripImage = kNoHandle;
}

// The lines of the strip: the first problems, and how many more the terminal shows.
std::vector<std::string> StripLines(const LiveReload& lr) {
  std::vector<std::string> all;
  for (const auto& [name, lines] : lr.problems) all.insert(all.end(), lines.begin(), lines.end());
  if (int(all.size()) <= kStripMaxLines) return all;
  const size_t more = all.size() - (kStripMaxLines - 1);
  all.resize(kStripMaxLines - 1);
  all.push_back("... " + std::to_string(more) + " more on the terminal");
  return all;
}

void BuildStrip(Engine& e, LiveReload& lr) {
  ReleaseStrip(e, lr);
  const std::vector<std::string> lines = StripLines(lr);
  if (lines.empty()) return;
  const int width = e.sys.screenWidth;
  const int height = 4 + kStripLineHeight * int(lines.size());
  // Only the drawable image is kept: a presentation reload frees every pixel buffer.
  const PixelsHandle pixels = CreatePixels(e.platform, width, height);
  FillPixels(e.platform, pixels, 160, 20, 20, 235);
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawSmallText(e, lines[i], 4, 2 + kStripLineHeight * int(i), pixels, 0xFFFFFFFF, width);
  }
  lr.stripImage = ImageFromPixels(e.platform, pixels);
  ReleasePixels(e.platform, pixels);
}

}  // namespace

void DrawLiveReloadStrip(Engine& e) {
  LiveReload* lr = e.liveReload.get();
  if (lr == nullptr) return;
  if (lr->stripDirty) {
    lr->stripDirty = false;
    BuildStrip(e, *lr);
  }
  if (lr->stripImage == kNoHandle) return;
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawImage(e.platform, e.sys.pictureOffsetX, e.sys.pictureOffsetY, lr->stripImage, true);
}

}  // namespace vesk
