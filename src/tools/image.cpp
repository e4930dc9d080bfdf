/*
 * Converts pictures to and from the packed-picture format. ParseArgs gathers the mode, the input
 * and the options into ImageArgs, and RunImageTool hands them to Encode or Decode. Encode reads a
 * picture file and packs its BGRA pixels. It then decodes the result again and writes it only when
 * the pixels match the input. Decode reads packed bytes from a plain file or a container entry and
 * writes them out as PNG, or as raw pixel bytes.
 */
#include "tools/image.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "archive/packed_image.h"
#include "archive/packed_image_encoder.h"
#include "core/progress.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "tools/container_files.h"
#include "tools/picture_input.h"
#include "tools/tool_table.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHelp =
    "usage: vesk image encode IN.png|IN.jpg -o OUT [--stages auto|none|rle|delta|both] [--fast]\n"
    "       vesk image decode IN -o OUT.png [--raw]\n"
    "\n"
    "encode  packs a picture; the stages (run-length, per-channel delta) are chosen per\n"
    "        picture unless --stages names them; --fast trades size for speed. Every\n"
    "        result is decoded again and compared with the input before it is written.\n"
    "decode  unpacks a packed picture to PNG, or with --raw to its blue-green-red-alpha\n"
    "        bytes. IN is a file or CONTAINER.vsk:NAME.\n";

struct ImageArgs {
  std::string mode;
  std::string in;
  fs::path out;
  // --stages and --fast write straight into these options, which Encode passes to the encoder
  // unchanged apart from the progress callback.
  PackOptions pack;
  bool raw = false;
};

// Maps a --stages word to stage bits. "auto" gives -1, "none" gives 0, and "both" gives the union
// of the run-length and delta flags. An unknown word returns false and leaves stages as it was.
bool ParseStages(std::string_view text, int& stages) {
  constexpr std::pair<std::string_view, int> kStages[] = {{"auto", -1},
                                                          {"none", 0},
                                                          {"rle", kStageRunLength},
                                                          {"delta", kStageDelta},
                                                          {"both", kStageRunLength | kStageDelta}};
  for (auto [name, value] : kStages) {
    if (text == name) {
      stages = value;
      return true;
    }
  }
  return false;
}

// 0 to go on, -1 after printing the help, else the exit status of a usage error.
int ParseArgs(int argc, char** argv, ImageArgs& a) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return -1;
    } else if (arg == "-o" && i + 1 < argc) {
      a.out = argv[++i];
    } else if (arg == "--stages" && i + 1 < argc) {
      // A failed --stages keeps parsing from going on, so a later option never overrides the
      // error.
      if (!ParseStages(argv[++i], a.pack.stages))
        return UsageError(std::string("unknown stages ") + argv[i]);
    } else if (arg == "--fast") {
      a.pack.optimal = false;
    } else if (arg == "--raw") {
      a.raw = true;
    } else if (arg.starts_with("-")) {
      return UsageError("image: unknown or incomplete option " + std::string(arg));
    } else if (a.mode.empty()) {
      a.mode = arg;
    } else if (a.in.empty()) {
      a.in = arg;
    } else {
      return UsageError("image: unexpected " + std::string(arg));
    }
  }
  if (a.mode != "encode" && a.mode != "decode")
    return UsageError("image: encode or decode? (see --help)");
  if (a.in.empty() || a.out.empty()) return UsageError("image: IN and -o OUT are required");
  return 0;
}

int Encode(const ImageArgs& a) {
  PictureData picture;
  std::string error;
  if (!ReadPictureFile(a.in, picture, error)) return ToolFail(error);
  // The timing covers packing only, not reading the picture or the check decode.
  const auto start = std::chrono::steady_clock::now();
  Progress progress = StartProgress("vesk: packing " + a.in);
  PackOptions options = a.pack;
  // A small picture packs in a blink; only a large one is worth a progress line.
  constexpr size_t kProgressPixelBytes = 4u << 20;
  if (picture.bgra.size() >= kProgressPixelBytes) {
    // progress is captured by reference and lives until Encode returns, which is after the encoder
    // call that is given the callback.
    options.progress = [&progress](int percent) { ShowProgress(progress, percent); };
  }
  const auto packed = EncodePackedImage(picture.bgra, picture.width, picture.height, options);
  EndProgress(progress);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  DecodedImage check;
  // The check compares the decoded pixels byte for byte with the input. When decoding succeeds but
  // the pixels differ, error is still empty, so the message ends in "()".
  if (!DecodePackedImageBytes(packed, check, error) || check.bgra != picture.bgra) {
    return ToolFail(a.in + ": the packed picture does not decode back to the input (" + error +
                    ")");
  }
  if (!WriteFileAtomically(a.out, packed.data(), packed.size(), error)) return ToolFail(error);
  std::error_code ec;
  // packed[2] is printed as the stages byte. file_size is called with an error code, so a size
  // that cannot be read does not fail the tool; it prints as the largest uintmax_t value.
  std::printf("%s: %dx%d, stages 0x%02X, %zu bytes (input file %ju bytes), %.2f s\n", a.in.c_str(),
              picture.width, picture.height, packed[2], packed.size(),
              uintmax_t(fs::file_size(a.in, ec)), seconds);
  return 0;
}

// "CONTAINER.vsk:NAME" reads one entry of a container; anything else is a plain file.
bool ReadPackedInput(const std::string& in, std::vector<uint8_t>& bytes, std::string& error) {
  // rfind takes the last colon, so "C:\x.vsk:NAME" still splits before NAME. The part before the
  // colon must end in .vsk, in any letter case, or the whole text is read as a plain file;
  // "C:\pic.bin" splits as "C" and is read whole.
  const size_t colon = in.rfind(':');
  if (colon == std::string::npos ||
      !EqualsIgnoreCase(fs::path(in.substr(0, colon)).extension().string(), ".vsk")) {
    if (ReadWholeFile(in, bytes)) return true;
    error = in + ": cannot be read";
    return false;
  }
  const std::string file = in.substr(0, colon);
  const std::string name = Utf8ToSjis(in.substr(colon + 1));
  ArchiveFamily family;
  ArchiveIndex index;
  if (!DetectFamily(file, std::nullopt, family, error) ||
      !ReadContainer(file, family, index, error)) {
    return false;
  }
  // The image type is passed to the lookup only for families that record entry types.
  const int entry = FindInIndex(index, name, FamilyHasType(family) ? kEntryImage : -1);
  if (entry < 0) {
    error = file + ": no picture entry " + in.substr(colon + 1);
    return false;
  }
  return ReadContainerEntry(index, entry, bytes, error);
}

int Decode(const ImageArgs& a) {
  std::vector<uint8_t> bytes;
  std::string error;
  DecodedImage image;
  if (!ReadPackedInput(a.in, bytes, error)) return ToolFail(error);
  if (!DecodePackedImageBytes(bytes, image, error)) return ToolFail(a.in + ": " + error);
  // --raw writes the pixel bytes alone, with no width or height, so whoever reads the file must
  // know the size some other way.
  if (a.raw) {
    if (!WriteFileAtomically(a.out, image.bgra.data(), image.bgra.size(), error))
      return ToolFail(error);
    return 0;
  }
  Image out;
  out.width = image.width;
  out.height = image.height;
  // The pixels are moved rather than copied, since image is not used again.
  out.bgra = std::move(image.bgra);
  if (!WritePng(out, a.out, error)) return ToolFail(error);
  return 0;
}

}  // namespace

int RunImageTool(int argc, char** argv) {
  ImageArgs a;
  // ParseArgs lets only "encode" or "decode" through, so any mode that is not encode is decode
  // here.
  if (int r = ParseArgs(argc, argv, a)) return r < 0 ? 0 : r;
  return a.mode == "encode" ? Encode(a) : Decode(a);
}

}  // namespace vesk
