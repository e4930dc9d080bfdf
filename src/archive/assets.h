// Asset loading: picture names to pixel buffers (append containers, PNG picture folders and
// containers, image containers, in that order), and movies and append-container voices copied
// out to the temporary folder for the platform to play from files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace vesk {

struct Engine;

struct AssetState {
  std::filesystem::path tempDir;             // this run's private media folder (OpenMediaFolder)
  bool ownsTempDir = false;                  // made by OpenMediaFolder, removed by CloseMediaFolder
  std::filesystem::path extractedMoviePath;  // empty when none is waiting to be deleted
  std::filesystem::path extractedSoundPath;
};

// Movies and sounds are copied out in pieces of this size through one buffer.
constexpr size_t kCopyPieceBytes = 16u << 20;

// The picture-alias lists of the sprite and background sets: "#NAME" lines and picture lines.
struct ImageAliasLists {
  std::span<const std::string> sprite;
  std::span<const std::string> background;
};

// A new 32-bit pixel buffer with the picture `name` (any letter case), or kNoHandle.
PixelsHandle LoadImage(Engine& e, std::string_view name);

// Whether LoadImage would find `name`; "#" names are looked up in the alias lists, and
// four-character names beginning with S are the solid-colour backgrounds.
bool ImageExists(Engine& e, std::string_view name, const ImageAliasLists& aliases = {});

// Decodes a packed-picture entry into a new pixel buffer; a broken stream is reported under
// `name` and gives kNoHandle.
PixelsHandle DecodePackedImage(Engine& e, std::span<const uint8_t> entry, std::string_view name);

// Makes this run's private folder for extracted movies and voices, "vesk-media-PID-XXXXXX" (mode
// 0700) in $XDG_RUNTIME_DIR or else the system's temporary folder, after removing the folders of
// that naming left by runs that no longer exist. A shared temporary folder is writable by everyone:
// a fixed name there could be planted, or be another game's file that we would play and delete.
// False with a report when no folder can be made; extraction then fails.
bool OpenMediaFolder(Engine& e);
// Removes the private media folder with whatever is still in it.
void CloseMediaFolder(Engine& e);

// Copies the movie `name` (".MPG" in the name is ignored) out of the movie container into the
// media folder, unless it is there from an earlier play. Empty when the container lacks it or
// the entry's name is not a plain file name.
std::filesystem::path ExtractMovie(Engine& e, std::string_view name);

// Copies the voice `name` out of the highest append container that holds it as a sound entry,
// always anew. Empty when no append container has it.
std::filesystem::path ExtractAppendSound(Engine& e, std::string_view name);

// Deletes the last extracted movie; one still in use is retried on the next call.
void DeleteExtractedMovie(Engine& e);

// Copies `size` bytes at `offset` of `from` into a new file `to` in pieces of at most
// `pieceBytes`, through a file beside `to` renamed into place at the end, so an interrupted copy
// never leaves a partial file under the final name. `pieces` counts the pieces written.
bool CopyFileRange(const std::filesystem::path& from, uint64_t offset, uint64_t size,
                   const std::filesystem::path& to, size_t pieceBytes, int& pieces,
                   std::string& error);

// Reads a file of the platform containers by its folder-style path ("vq_pg\\BG01.png"): from
// the plain folder first, then from the container of that name, names compared without regard
// to case. False when neither holds it.
bool ReadPlatformFile(Engine& e, std::string_view path, std::vector<uint8_t>& out);

}  // namespace vesk
