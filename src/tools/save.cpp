/*
 * Implements `vesk save inspect`, which prints the contents of a save file to stdout. RunSaveTool
 * collects the file, --thumbnail and --size into Options. Inspect tells the global data file from
 * a slot file by its exact size alone. A slot's header is parsed and printed, then its trailing
 * bank block is loaded into a VariableStore and shown as non-zero cells and set bits. The
 * thumbnail pixels lie between the header block and the banks. Their size comes from --size or
 * from the game's settings via ThumbnailSize, and must match the slot's length.
 */
#include "tools/save.h"

#include <bit>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "saves/save_format.h"
#include "script/variables.h"
#include "startup/engine_settings.h"
#include "tools/container_files.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: vesk save inspect [--thumbnail OUT.png] [--size WxH] FILE\n"
    "\n"
    "Prints what a save file holds. A slot file (saveNN.sav): its label, script and call\n"
    "stack, the scene's names, the backlog count and the non-zero cells of every bank.\n"
    "The global data file (save00.sav): whether its checksum holds, the counts of read\n"
    "marks, seen pictures and E flags, and the non-zero settings G0-G99.\n"
    "\n"
    "  --thumbnail OUT.png  write a slot's thumbnail as a PNG picture\n"
    "  --size WxH           the thumbnail size; by default it is read from the game's\n"
    "                       _CONFIG.VSK in the folder above the save folder\n";

struct Options {
  std::string file, thumbnail;
  int width = -1, height = -1;
};

// Control characters (the label's line feed) come out escaped.
std::string Text(const std::string& sjis) {
  return SjisToTerminal(sjis);
}

// Prints only non-zero cells, each as bank name plus index, e.g. " V3=12"; an all-zero bank prints
// just "V:".
template <typename T, size_t N>
void PrintCells(const char* bank, const std::array<T, N>& cells) {
  std::printf("%s:", bank);
  for (size_t i = 0; i < N; ++i) {
    if (cells[i] != 0) std::printf(" %s%zu=%d", bank, i, static_cast<int>(cells[i]));
  }
  std::printf("\n");
}

template <size_t N>
void PrintBits(const char* bank, const std::array<uint8_t, N>& bits) {
  std::printf("%s:", bank);
  // Bit indexes run over all N bytes times 8; each set bit prints as, e.g., " F17".
  for (size_t i = 0; i < N * 8; ++i) {
    if (TestBit(bits, static_cast<int64_t>(i))) std::printf(" %s%zu", bank, i);
  }
  std::printf("\n");
}

void PrintBanks(std::span<const uint8_t> banks) {
  auto vars = std::make_unique<VariableStore>();
  LoadSlotBanks(banks, *vars);
  // LoadSlotBanks keeps B20000+ of memory; in a slot file they are stored all the same.
  for (size_t i = kPlaythroughBytesOfB; i < vars->b.size(); ++i) vars->b[i] = banks[20000 + i];
  PrintCells("V", vars->v);
  PrintCells("B", vars->b);
  PrintBits("F", vars->f);
  PrintCells("D", vars->d);
  PrintCells("R", vars->r);
  PrintCells("L", vars->l);
  PrintCells("S", vars->scene);
}

// The thumbnail size: given, or from the game's settings file beside the save folder.
bool ThumbnailSize(Options& o) {
  if (o.width >= 0) return true;
  // The game folder is taken as two levels above the save file, e.g. GAME/save/save01.sav gives
  // GAME.
  const fs::path game = fs::absolute(o.file).parent_path().parent_path();
  const auto config = ResolveGamePath(game, "_CONFIG.VSK");
  std::vector<uint8_t> bytes;
  // A missing or unreadable settings file leaves the size unknown, and InspectSlot then asks for
  // --size.
  if (!config || !ReadWholeFile(*config, bytes)) return false;
  EngineSettings s;
  ParseEngineSettings(bytes.data(), bytes.size(), s);
  o.width = s.saveScreen.thumbnailWidth;
  o.height = s.saveScreen.thumbnailHeight;
  return true;
}

int WriteThumbnail(const Options& o, std::span<const uint8_t> pixels) {
  Image img;
  img.width = o.width;
  img.height = o.height;
  img.hasAlpha = false;
  img.bgra.assign(pixels.begin(), pixels.end());
  // Every fourth byte is alpha; it is forced to 255 so the PNG is opaque whatever the slot stored
  // there.
  for (size_t i = 3; i < img.bgra.size(); i += 4) img.bgra[i] = 255;
  std::string error;
  // An empty pixel block fails with its own message even though WritePng was never asked.
  if (img.bgra.empty() || !WritePng(img, o.thumbnail, error)) {
    return ToolFail("save: " + (error.empty() ? "the thumbnail is empty" : error));
  }
  return 0;
}

void PrintHeader(const SaveHeader& h) {
  std::printf("label: %s\nscript: %s\ncall stack:", Text(h.label).c_str(), Text(h.script).c_str());
  for (const std::string& name : h.callStack) {
    // Empty call stack names are skipped.
    if (!name.empty()) std::printf(" %s", Text(name).c_str());
  }
  std::printf("\nbackground: %s\nspeaker: %s\nmessage: %s\nbacklog entries: %zu\n",
              Text(h.background).c_str(), Text(h.speaker).c_str(), Text(h.message).c_str(),
              h.backlog.size());
}

int InspectSlot(Options& o, const std::vector<uint8_t>& bytes) {
  // A slot is a fixed-size part plus thumbnail pixels of 4 bytes each; any other length is refused
  // before parsing.
  if (bytes.size() < kSlotFixedSize || (bytes.size() - kSlotFixedSize) % 4 != 0) {
    return ToolFail("save: " + o.file + " is not a save file (" + std::to_string(bytes.size()) +
                    " bytes)");
  }
  SaveHeader header;
  std::string error;
  if (!ParseHeaderBlock(bytes, header, error)) return ToolFail("save: " + o.file + ": " + error);
  PrintHeader(header);
  const std::span<const uint8_t> all(bytes);
  // The banks are the last kSlotBanksSize bytes of the file.
  PrintBanks(all.last(kSlotBanksSize));
  if (o.thumbnail.empty()) return 0;
  // Comparing the expected slot size for WxH with the real file length ties the given size to the
  // stored pixels, so a wrong --size is refused.
  if (!ThumbnailSize(o) || SlotFileSize(o.width, o.height) != bytes.size()) {
    return ToolFail("save: the thumbnail size is not known or does not fit; give --size WxH");
  }
  // The pixels start after the header block and run for the file length minus the fixed part.
  return WriteThumbnail(o, all.subspan(kHeaderBlockSize, bytes.size() - kSlotFixedSize));
}

int InspectGlobal(const std::vector<uint8_t>& bytes) {
  // The checksum is only reported; the data is merged and printed whether it holds or not.
  std::printf("checksum: %s\n", GlobalChecksumHolds(bytes) ? "holds" : "DOES NOT HOLD");
  auto vars = std::make_unique<VariableStore>();
  GlobalExtraBits extra{};
  MergeGlobalData(bytes, *vars, extra);
  // Counts the set bits across a byte span with popcount.
  auto count = [](std::span<const uint8_t> bits) {
    int n = 0;
    for (uint8_t b : bits) n += std::popcount(b);
    return n;
  };
  std::printf("read marks: %d\nseen pictures: %d\nE flags: %d\n", count(vars->readFlags),
              count(vars->seenFlags), count(vars->e));
  PrintCells("G", vars->settings);
  return 0;
}

bool ParseSize(std::string_view text, Options& o) {
  // Both numbers must parse and lie in 0..4096; "160x120" gives width 160 and height 120.
  return std::sscanf(std::string(text).c_str(), "%dx%d", &o.width, &o.height) == 2 &&
         o.width >= 0 && o.height >= 0 && o.width <= 4096 && o.height <= 4096;
}

int Inspect(Options& o) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(o.file, bytes)) return ToolFail("save: cannot read " + o.file);
  // Only the exact global file size selects the global view; every other size is treated as a slot
  // and checked there.
  if (bytes.size() == kGlobalFileSize) return InspectGlobal(bytes);
  return InspectSlot(o, bytes);
}

}  // namespace

int RunSaveTool(int argc, char** argv) {
  Options o;
  // "inspect" is accepted only in first place, and a plain word there that is not "inspect" is
  // refused; later, a single non-option word becomes the file and a second one is refused.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--thumbnail" && i + 1 < argc) {
      o.thumbnail = argv[++i];
    } else if (arg == "--size" && i + 1 < argc) {
      if (!ParseSize(argv[++i], o)) return ToolFail("save: --size wants WxH");
    } else if (i == 1 && arg == "inspect") {
      continue;
    } else if (arg.starts_with("-") || !o.file.empty() || i == 1) {
      return ToolFail("save: unexpected " + std::string(arg) + " (see --help)");
    } else {
      o.file = arg;
    }
  }
  if (o.file.empty()) return ToolFail("save: no file given (see --help)");
  return Inspect(o);
}

}  // namespace vesk
