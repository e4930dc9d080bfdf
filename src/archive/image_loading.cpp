// LoadImage and ImageExists: every picture the engine shows is found here, in one fixed order:
// append containers, then PNG picture folders and containers, then image containers.
#include <cstring>

#include "archive/archives.h"
#include "archive/assets.h"
#include "archive/packed_image.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/picture_limits.h"
#include "platform/sjis_chars.h"

namespace vesk {

namespace {

// Checked from the header before anything is decoded: no picture of a game needs more than a
// few dozen screens of pixels.
bool FitsTheScreen(Engine& e, std::span<const uint8_t> entry, std::string_view name) {
  PackedImageHeader header;
  std::string error;
  if (!ParsePackedImageHeader(entry, header, error)) return true;  // the decoder says why
  const uint64_t pixels = uint64_t(header.width) * header.height;
  if (pixels <= MaxPicturePixels(e.sys.screenWidth, e.sys.screenHeight)) return true;
  Report(e, std::string(name) + ": picture " + std::to_string(header.width) + "x" +
                std::to_string(header.height) + " is too large for a " +
                std::to_string(e.sys.screenWidth) + "x" + std::to_string(e.sys.screenHeight) +
                " game");
  return false;
}

}  // namespace

PixelsHandle DecodePackedImage(Engine& e, std::span<const uint8_t> entry, std::string_view name) {
  DecodedImage image;
  std::string error;
  if (!FitsTheScreen(e, entry, name)) return kNoHandle;
  if (!DecodePackedImageBytes(entry, image, error)) {
    Report(e, std::string(name) + ": broken packed picture: " + error);
    return kNoHandle;
  }
  PixelsHandle h = CreatePixels(e.platform, image.width, image.height);
  PixelBuffer* buffer = GetPixelsAddress(e.platform, h);
  if (!buffer || buffer->data.size() != image.bgra.size()) {
    Report(e, std::string(name) + ": packed picture has no usable size");
    ReleasePixels(e.platform, h);
    return kNoHandle;
  }
  std::memcpy(buffer->data.data(), image.bgra.data(), image.bgra.size());
  return h;
}

namespace {

PixelsHandle DecodeIndexEntry(Engine& e, const ArchiveIndex& index, int entry) {
  auto bytes = ReadIndexEntry(e, index, entry);
  if (!bytes) return kNoHandle;
  return DecodePackedImage(e, *bytes, index.names[size_t(entry)]);
}

// A PNG of the picture folder or container of `slot`, as a 32-bit buffer with alpha.
PixelsHandle LoadFolderPicture(Engine& e, int slot, const std::string& upper) {
  const PlatformContainer& c = e.archives.pictures[size_t(slot)];
  std::vector<uint8_t> png;
  if (!c.exists || !ReadPlatformFile(e, c.folderPrefix + upper + ".png", png)) return kNoHandle;
  PixelsHandle loaded = LoadPixelsMemory(e.platform, png.data(), png.size());
  const PixelBuffer* b = GetPixelsAddress(e.platform, loaded);
  if (!b || (b->hasAlpha && !b->paletted)) return loaded;
  // Creating a buffer may move the platform's buffer table, so take the size first.
  const int width = b->width, height = b->height;
  PixelsHandle copy = CreatePixels(e.platform, width, height);
  CopyPixels(e.platform, loaded, 0, 0, width, height, copy, 0, 0);
  ReleasePixels(e.platform, loaded);
  return copy;
}

bool InAliasList(std::span<const std::string> list, std::string_view name) {
  for (const std::string& line : list) {
    if (EqualsIgnoreCaseShiftJis(line, name)) return true;
  }
  return false;
}

}  // namespace

PixelsHandle LoadImage(Engine& e, std::string_view name) {
  const std::string upper = UpperShiftJis(name);
  for (int slot = int(e.archives.appends.size()) - 1; slot >= 0; --slot) {
    const ArchiveIndex& index = e.archives.appends[size_t(slot)];
    const int entry = FindInIndex(index, upper, kEntryImage);
    if (entry >= 0) return DecodeIndexEntry(e, index, entry);
  }
  for (int slot = int(e.archives.pictures.size()) - 1; slot >= 0; --slot) {
    PixelsHandle h = LoadFolderPicture(e, slot, upper);
    if (h != kNoHandle) return h;
  }
  for (int slot = int(e.archives.images.size()) - 1; slot >= 0; --slot) {
    const ArchiveIndex& index = e.archives.images[size_t(slot)];
    const int entry = FindInIndex(index, upper);
    if (entry >= 0) return DecodeIndexEntry(e, index, entry);
  }
  return kNoHandle;
}

bool ImageExists(Engine& e, std::string_view name, const ImageAliasLists& aliases) {
  if (name.empty()) return false;
  if (name[0] == '#')
    return InAliasList(aliases.sprite, name) || InAliasList(aliases.background, name);
  const std::string upper = UpperShiftJis(name);
  if (upper.size() == 4 && upper[0] == 'S') return true;  // a solid-colour background
  for (const ArchiveIndex& index : e.archives.appends) {
    if (FindInIndex(index, upper, kEntryImage) >= 0) return true;
  }
  for (int slot = int(e.archives.pictures.size()) - 1; slot >= 0; --slot) {
    PixelsHandle h = LoadFolderPicture(e, slot, upper);
    if (h != kNoHandle) {
      ReleasePixels(e.platform, h);
      return true;
    }
  }
  for (const ArchiveIndex& index : e.archives.images) {
    if (FindInIndex(index, upper) >= 0) return true;
  }
  return false;
}

}  // namespace vesk
