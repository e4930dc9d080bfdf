/*
 * Implements `vesk sets preview`, which draws a picture for each alias of a game's background and
 * sprite set definitions. RunSetsTool answers --help anywhere on the line first, then parses
 * Options. It sets up an Engine on the game folder by loading its settings and opening its
 * archives. It then runs Preview once per chosen set kind. Preview loads that kind's definitions
 * into the engine and lets ComposeSetPictures report each alias through a callback. The callback
 * prints the result and counts failures in a shared Tally, and any failure makes the exit status a
 * failure.
 */
#include "tools/sets.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "archive/archives.h"
#include "core/engine.h"
#include "devtools/set_pictures.h"
#include "platform/sjis.h"
#include "startup/engine_settings.h"
#include "startup/set_definitions.h"
#include "tools/container_files.h"
#include "tools/tool_table.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHelp =
    "usage: vesk sets preview GAME_DIR -o DIR [--backgrounds|--sprites] [--bmp]\n"
    "\n"
    "Writes one screen-sized picture for every \"#\" alias of the game's background set\n"
    "definitions (_bgset) and sprite set definitions (_sprset), as the engine stacks them:\n"
    "a background alias pastes up to five lines, the first at the top-left and each later\n"
    "one at its x, y; a sprite alias stands its first picture centred on the bottom edge of\n"
    "the screen and pastes every line at that origin plus its x, y. A missing picture is\n"
    "named and the rest is still drawn.\n"
    "\n"
    "  GAME_DIR       a built game folder (the one `vesk play` runs)\n"
    "  -o DIR         where the pictures go: DIR/#NAME.png\n"
    "  --backgrounds  only the background aliases\n"
    "  --sprites      only the sprite aliases\n"
    "  --bmp          32-bit bitmaps DIR/BMP/#NAME.BMP instead of PNG\n";

struct Options {
  std::string game, out;
  bool backgrounds = true, sprites = true;
  SetPictureFormat format = SetPictureFormat::kPng;
};

// Scanned before parsing, so --help works in any position, even without the preview verb.
bool AsksForHelp(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return true;
  }
  return false;
}

// kExitSuccess when parsed, else a usage error's status.
int ParseOptions(int argc, char** argv, Options& o) {
  // argv[1] must be the verb, so options are read from index 2.
  if (argc < 2 || std::string_view(argv[1]) != "preview") {
    return UsageError("sets: the only action is preview (see --help)");
  }
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "-o" && i + 1 < argc) {
      o.out = argv[++i];
    } else if (arg == "--backgrounds") {
      // Each filter clears the other kind, so giving both clears both and is refused below.
      o.sprites = false;
    } else if (arg == "--sprites") {
      o.backgrounds = false;
    } else if (arg == "--bmp") {
      o.format = SetPictureFormat::kBmp;
    } else if (arg.starts_with("-") || !o.game.empty()) {
      return UsageError("sets: unexpected " + std::string(arg) + " (see --help)");
    } else {
      o.game = arg;
    }
  }
  if (o.game.empty()) return UsageError("sets: no game folder given (see --help)");
  if (o.out.empty()) return UsageError("sets: no output folder given (-o DIR)");
  if (!o.backgrounds && !o.sprites)
    return UsageError("sets: --backgrounds and --sprites exclude each other");
  return kExitSuccess;
}

void PrintResult(const SetPictureResult& r) {
  const std::string name = SjisToTerminal(r.name);
  // A failed alias prints only its error; missing pictures are listed only for written ones.
  if (!r.error.empty()) {
    std::printf("%s: not written: %s\n", name.c_str(), r.error.c_str());
    return;
  }
  std::printf("%s: %d picture%s -> %s", name.c_str(), r.pictures, r.pictures == 1 ? "" : "s",
              r.file.string().c_str());
  for (const std::string& missing : r.missing) {
    std::printf("; missing %s", SjisToTerminal(missing).c_str());
  }
  std::printf("\n");
}

// written sums the counts ComposeSetPictures returns; failed counts results that carry an error.
struct Tally {
  int written = 0;
  int failed = 0;
};

void Preview(Engine& e, SetKind kind, const Options& o, Tally& tally) {
  // This kind's definitions are loaded into the engine before its pictures are composed.
  LoadSetDefinitions(e, kind);
  tally.written += ComposeSetPictures(e, kind, o.out, o.format, [&](const SetPictureResult& r) {
    PrintResult(r);
    if (!r.error.empty()) ++tally.failed;
  });
}

}  // namespace

int RunSetsTool(int argc, char** argv) {
  if (AsksForHelp(argc, argv)) {
    std::fputs(kHelp, stdout);
    return kExitSuccess;
  }
  Options o;
  if (const int status = ParseOptions(argc, argv, o); status != kExitSuccess) return status;
  Engine e;
  e.gameDir = o.game;
  // A settings failure stops the tool with the engine's startup message before any archive is
  // opened.
  if (!LoadEngineSettings(e)) return ToolFail("sets: " + e.startup.failure);
  OpenArchives(e);
  Tally tally;
  if (o.backgrounds) Preview(e, kBackgroundSets, o, tally);
  if (o.sprites) Preview(e, kSpriteSets, o, tally);
  std::printf("%d preview%s written to %s\n", tally.written, tally.written == 1 ? "" : "s",
              o.out.c_str());
  // A single failed alias makes the run fail, even when others were written.
  return tally.failed == 0 ? kExitSuccess : kExitFailure;
}

}  // namespace vesk
