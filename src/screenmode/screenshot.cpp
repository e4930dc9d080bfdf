/*
 * A screenshot request only sets a flag, and TakeRequestedScreenshot acts on it later during frame
 * composition. It cuts the game's picture out of the back buffer at the picture offsets and writes
 * it as a new timestamped PNG under the user's pictures folder, in vesk and then the game key's
 * folder name. It then starts a notice: a strip of pixels with a line of small text, turned into
 * an image. DrawScreenshotNotice draws that image at the foot of the game picture each frame and
 * releases it when its frame count runs out. ScreenshotState carries the flag, the notice text,
 * the count and the two handles between these calls.
 */
#include "screenmode/screenshot.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <system_error>

#include "core/engine.h"
#include "platform/sjis.h"
#include "platform/user_folders.h"
#include "text/small_text.h"

namespace vesk {
namespace {

constexpr int kNoticeFrames = 180;  // about three seconds
constexpr int kNoticeHeight = 22;
// Up to this many names per second: stamp.png, then stamp_2.png through stamp_100.png.
constexpr int kMaxSameSecond = 100;

std::string Timestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  // The format uses only hyphens and an underscore, with no colons, so the text works as a file
  // name.
  std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", &local);
  return text;
}

// The game's own picture out of the back buffer, at the offsets of a wider screen.
Image GamePicture(Engine& e) {
  const Image& back = e.platform.backBuffer;
  Image img;
  // Clipped to what the back buffer holds right of the offset. For example, an 800 wide game in a
  // 1024 wide buffer at offset 112 gives min(800, 912) = 800.
  img.width = std::min(e.sys.screenWidth, back.width - e.sys.pictureOffsetX);
  img.height = std::min(e.sys.screenHeight, back.height - e.sys.pictureOffsetY);
  // Negative offsets, or no room left, give an empty image, which SaveScreenshot reports as no
  // picture.
  if (img.width <= 0 || img.height <= 0 || e.sys.pictureOffsetX < 0 || e.sys.pictureOffsetY < 0) {
    return {};
  }
  img.hasAlpha = false;
  img.bgra.resize(static_cast<size_t>(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y) {
    // Each row starts at row y plus the Y offset and column X offset, at 4 bytes a pixel. Rows are
    // copied one at a time because a back buffer row can be wider than the game's.
    const size_t from =
        (static_cast<size_t>(y + e.sys.pictureOffsetY) * back.width + e.sys.pictureOffsetX) * 4;
    std::copy_n(back.bgra.begin() + static_cast<long>(from), static_cast<size_t>(img.width) * 4,
                img.bgra.begin() + static_cast<long>(static_cast<size_t>(y) * img.width * 4));
  }
  return img;
}

void ReleaseNotice(Engine& e) {
  ScreenshotState& s = e.screenshot;
  if (s.noticeImage != kNoHandle) ReleaseImage(e.platform, s.noticeImage);
  if (s.noticePixels != kNoHandle) ReleasePixels(e.platform, s.noticePixels);
  // Resetting both handles stops a second release from acting on them again.
  s.noticeImage = s.noticePixels = kNoHandle;
}

void StartNotice(Engine& e, const std::string& utf8Line) {
  ScreenshotState& s = e.screenshot;
  // A new notice replaces any notice still showing.
  ReleaseNotice(e);
  s.notice = Utf8ToSjis(utf8Line);
  s.noticeFrames = kNoticeFrames;
  const int width = e.sys.screenWidth;
  s.noticePixels = CreatePixels(e.platform, width, kNoticeHeight);
  FillPixels(e.platform, s.noticePixels, 0, 0, 0, 200);
  DrawSmallText(e, s.notice, 4, 3, s.noticePixels, 0xFFFFFFFF, width);
  s.noticeImage = ImageFromPixels(e.platform, s.noticePixels);
  if (e.options.headless) std::fprintf(stderr, "vesk: %s\n", utf8Line.c_str());
}

}  // namespace

void RequestScreenshot(Engine& e) {
  e.screenshot.requested = true;
}

std::string ScreenshotFolderName(std::string_view sjisGameKey) {
  std::string name = SjisToUtf8(sjisGameKey);
  for (char& c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes, DEL and both slashes become underscores. Bytes above 0x7F are kept, so
    // multi-byte UTF-8 characters survive.
    if (u < 0x20 || u == 0x7F || c == '/' || c == '\\') c = '_';
  }
  // Names that would stay in the pictures folder or climb out of it fall back to "game".
  if (name.empty() || name == "." || name == "..") return "game";
  return name;
}

bool SaveScreenshot(Engine& e, const std::filesystem::path& folder, std::filesystem::path& written,
                    std::string& error) {
  const Image picture = GamePicture(e);
  // The comma expression sets the error and returns false.
  if (picture.bgra.empty()) return error = "no game picture to save", false;
  std::error_code ec;
  // A folder that already exists is not an error here.
  std::filesystem::create_directories(folder, ec);
  if (ec) return error = folder.string() + ": cannot create (" + ec.message() + ")", false;
  const std::string stamp = Timestamp();
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    written = folder / (stamp + (n > 1 ? "_" + std::to_string(n) : "") + ".png");
    if (WriteNewPng(picture, written, error)) return true;
    // Only a name already taken (by anything, a link included) moves on to the next name.
    std::error_code ignored;
    // A failed write on a name that is not taken is a real failure, and `error` keeps what
    // WriteNewPng set.
    if (!std::filesystem::exists(std::filesystem::symlink_status(written, ignored))) return false;
  }
  // After all the names for that second are taken, `error` holds whatever the last write set.
  return false;
}

void TakeRequestedScreenshot(Engine& e) {
  if (!e.screenshot.requested) return;
  // The flag is cleared first, so one request makes one attempt even when it fails.
  e.screenshot.requested = false;
  const std::filesystem::path pictures = UserPicturesFolder();
  std::filesystem::path written;
  std::string error;
  // An empty pictures path stands for no home folder.
  if (pictures.empty()) {
    StartNotice(e, "picture not saved: no home folder");
  } else if (!SaveScreenshot(e, pictures / "vesk" / ScreenshotFolderName(e.settings.gameKeyText),
                             written, error)) {
    StartNotice(e, "picture not saved: " + error);
  } else {
    StartNotice(e, "picture saved to " + written.string());
  }
}

void DrawScreenshotNotice(Engine& e) {
  ScreenshotState& s = e.screenshot;
  if (s.noticeFrames <= 0) return;
  // The frame that takes the count to zero releases the notice instead of drawing it, so 180
  // frames show it 179 times.
  if (--s.noticeFrames == 0) {
    ReleaseNotice(e);
    return;
  }
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  // Drawn inside the game picture's offsets along its bottom edge, without blending.
  DrawImage(e.platform, e.sys.pictureOffsetX,
            e.sys.pictureOffsetY + e.sys.screenHeight - kNoticeHeight, s.noticeImage, true);
}

}  // namespace vesk
