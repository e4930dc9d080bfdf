#include "devtools/set_pictures.h"

#include <algorithm>
#include <string_view>

#include "archive/assets.h"
#include "core/engine.h"
#include "core/fields.h"
#include "platform/bmp_io.h"
#include "platform/platform.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A background preview stacks at most this many lines of its alias, like the background layer.
constexpr size_t kMaxBackgroundLines = 5;

struct AliasGroup {
  std::string name;
  std::vector<std::string> lines;
};

// The "#" lines of an alias list with the picture lines under each; lines before the first "#"
// belong to no alias and empty lines are skipped.
std::vector<AliasGroup> SplitAliases(const std::vector<std::string>& aliases, size_t maxLines) {
  std::vector<AliasGroup> groups;
  for (const std::string& line : aliases) {
    if (!line.empty() && line.front() == '#') {
      groups.push_back({line, {}});
    } else if (!line.empty() && !groups.empty() && groups.back().lines.size() < maxLines) {
      groups.back().lines.push_back(line);
    }
  }
  return groups;
}

// The output file of an alias; empty when its name would leave the folder (a separator of either
// kind, or a name of dots alone).
fs::path PreviewFile(const fs::path& folder, const std::string& sjisName, SetPictureFormat format) {
  const std::string name = SjisToUtf8(sjisName);
  const bool dotsOnly = name.find_first_not_of('.') == std::string::npos;
  if (dotsOnly || name.find_first_of("/\\") != std::string::npos ||
      name.find('\0') != std::string::npos) {
    return {};
  }
  if (format == SetPictureFormat::kBmp) return folder / "BMP" / (name + ".BMP");
  return folder / (name + ".png");
}

// A render target of the screen's size holding one colour everywhere, alpha 0.
ImageHandle ClearedCanvas(Engine& e, uint8_t grey) {
  const ImageHandle canvas =
      CreateRenderTarget(e.platform, e.sys.screenWidth, e.sys.screenHeight, true);
  Image* img = GetImage(e.platform, canvas);
  if (img == nullptr) return kNoHandle;
  for (size_t i = 0; i < img->bgra.size(); i += 4) {
    std::fill_n(&img->bgra[i], 3, grey);
    img->bgra[i + 3] = 0;
  }
  return canvas;
}

// The picture of a line, drawable; kNoHandle (the name kept in `missing`) when it is not found.
ImageHandle LinePicture(Engine& e, const std::string& line, SetPictureResult& result) {
  const std::string name = FieldText(line, 0);
  const PixelsHandle pixels = LoadImage(e, name);
  if (pixels == kNoHandle) {
    result.missing.push_back(name);
    return kNoHandle;
  }
  const ImageHandle image = ImageFromPixels(e.platform, pixels);
  ReleasePixels(e.platform, pixels);
  return image;
}

void Paste(Engine& e, ImageHandle image, int x, int y) {
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawImage(e.platform, x, y, image, true);
  ReleaseImage(e.platform, image);
}

// Backgrounds: the first line's picture at the top-left, every later one at its own position.
void PasteBackground(Engine& e, const AliasGroup& group, SetPictureResult& result) {
  for (size_t i = 0; i < group.lines.size(); ++i) {
    const std::string& line = group.lines[i];
    const ImageHandle image = LinePicture(e, line, result);
    if (image == kNoHandle) continue;
    const bool first = i == 0;
    Paste(e, image, first ? 0 : FieldNumber(line, 1), first ? 0 : FieldNumber(line, 2));
  }
}

// Sprites: the group's first picture stands centred on the bottom edge of the screen and fixes
// the origin every line's position is added to.
void PasteSprite(Engine& e, const AliasGroup& group, SetPictureResult& result) {
  bool haveOrigin = false;
  int originX = 0, originY = 0;
  for (const std::string& line : group.lines) {
    const ImageHandle image = LinePicture(e, line, result);
    if (image == kNoHandle) continue;
    if (!haveOrigin) {
      int w = 0, h = 0;
      GetImageSize(e.platform, image, w, h);
      originX = e.sys.screenWidth / 2 - w / 2;
      originY = e.sys.screenHeight - h;
      haveOrigin = true;
    }
    Paste(e, image, originX + FieldNumber(line, 1), originY + FieldNumber(line, 2));
  }
}

bool WritePreview(Engine& e, ImageHandle canvas, SetPictureFormat format,
                  SetPictureResult& result) {
  const Image* img = GetImage(e.platform, canvas);
  std::error_code ec;
  fs::create_directories(result.file.parent_path(), ec);
  if (img == nullptr) {
    result.error = "no picture to write";
    return false;
  }
  return format == SetPictureFormat::kBmp ? WriteBmp(*img, result.file, result.error)
                                          : WritePng(*img, result.file, result.error);
}

bool ComposeOne(Engine& e, SetKind which, const AliasGroup& group, SetPictureFormat format,
                SetPictureResult& result) {
  const bool sprites = which == kSpriteSets;
  // Sprite previews start transparent white, background previews transparent black.
  const ImageHandle canvas = ClearedCanvas(e, sprites ? 255 : 0);
  const ImageHandle before = e.platform.drawTarget;
  SetDrawTarget(e.platform, canvas);
  if (sprites) {
    PasteSprite(e, group, result);
  } else {
    PasteBackground(e, group, result);
  }
  SetDrawTarget(e.platform, before);
  const bool written = WritePreview(e, canvas, format, result);
  ReleaseImage(e.platform, canvas);
  return written;
}

}  // namespace

int ComposeSetPictures(Engine& e, SetKind which, const fs::path& folder, SetPictureFormat format,
                       const SetPictureProgress& progress) {
  const SetDefinitions& sets = e.startup.sets;
  const bool sprites = which == kSpriteSets;
  const std::vector<AliasGroup> groups =
      SplitAliases(sprites ? sets.spriteAliases : sets.backgroundAliases,
                   sprites ? SIZE_MAX : kMaxBackgroundLines);
  int written = 0;
  for (const AliasGroup& group : groups) {
    if (group.lines.empty()) continue;
    SetPictureResult result;
    result.name = group.name;
    result.pictures = int(group.lines.size());
    result.file = PreviewFile(folder, group.name, format);
    if (result.file.empty()) {
      result.error = "the name would leave the output folder";
    } else if (ComposeOne(e, which, group, format, result)) {
      ++written;
    }
    if (progress) progress(result);
  }
  return written;
}

}  // namespace vesk
