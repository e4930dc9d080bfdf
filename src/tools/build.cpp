#include "tools/build.h"

#include <cstdio>
#include <string>

#include "devtools/game_assets.h"
#include "devtools/script_build.h"
#include "platform/sjis.h"
#include "tools/script_tool_options.h"

namespace vesk {
namespace {

void PrintHelp() {
  std::printf(
      "usage: vesk build SRC_DIR -o GAME_DIR [--all] [options]\n"
      "Compiles every .S script of SRC_DIR whose compiled file is older than its source (all of\n"
      "them with --all), then writes GAME_DIR/vq_scr.vsk from the compiled files. The scripts\n"
      "are packed in the order of SRC_DIR/scripts.lst (one name per line) when it exists, else\n"
      "in alphabetical order; that order fixes each script's read-flag base, so add new\n"
      "scripts at the end of the list. The exit status is not 0 when a script failed.\n"
      "When SRC_DIR holds them, it also writes GAME_DIR/_CONFIG.VSK from SRC_DIR/config.ini (the\n"
      "text of vesk config build) and packs SRC_DIR/pictures, voices and effects into vq_pg.vsk,\n"
      "vq_cv.vsk and vq_se.vsk; each only when its sources changed since it was written.\n"
      "Voices and effects may be Ogg Vorbis, MP3 or 16-bit WAV; a WAV file is encoded as\n"
      "Ogg Vorbis and packed as NAME.OGG, the form the engine plays.\n"
      "  -o GAME_DIR               the game folder that receives vq_scr.vsk\n"
      "  --all                     compile every script, stale or not\n"
      "%s",
      kScriptToolOptionHelp);
}

void PrintProgress(const std::string& name, const CompileReport& report, int status) {
  const char* what = status == 0 ? "compiled" : report.upToDate ? "up to date" : "FAILED";
  std::printf("%-11s %s\n", what, SjisToUtf8(name).c_str());
  std::fflush(stdout);
  std::fputs(FormatCompileReport(report).c_str(), stderr);
}

bool PrepareScripts(const std::filesystem::path& src, ScriptCompiler& c, std::string& error) {
  if (!ListScriptSources(src, c.scripts, error)) return false;
  const std::filesystem::path listFile = src / "scripts.lst";
  if (std::filesystem::exists(listFile)) return OrderScriptsByListFile(c.scripts, listFile, error);
  return true;
}

const char* AssetWord(AssetResult r) {
  return r == AssetResult::kWritten    ? "wrote"
         : r == AssetResult::kUpToDate ? "up to date"
                                       : "FAILED";
}

// config.ini -> _CONFIG.VSK, first, so that the scripts compile with the game's settings.
bool BuildSettings(const std::filesystem::path& src, const std::filesystem::path& game) {
  const std::filesystem::path ini = src / "config.ini";
  if (!std::filesystem::exists(ini)) return true;
  std::vector<std::string> errors;
  const AssetResult r = BuildSettingsFromText(ini, game / "_CONFIG.VSK", errors);
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("%-11s %s\n", AssetWord(r), (game / "_CONFIG.VSK").string().c_str());
  return r != AssetResult::kFailed;
}

bool PackAssets(const std::filesystem::path& src, const std::filesystem::path& game) {
  bool ok = true;
  for (const AssetFolder& a : kAssetFolders) {
    if (!std::filesystem::is_directory(src / a.folder)) continue;
    size_t count = 0;
    std::string error;
    const AssetResult r =
        PackAssetFolder(src / a.folder, game / a.container, a.sounds, count, error);
    if (!error.empty()) std::fprintf(stderr, "vesk: %s\n", error.c_str());
    std::printf("%-11s %s (%zu files)\n", AssetWord(r), (game / a.container).string().c_str(),
                count);
    ok = ok && r != AssetResult::kFailed;
  }
  return ok;
}

}  // namespace

int RunBuildTool(int argc, char** argv) {
  ScriptToolOptions options;
  std::filesystem::path src, game;
  int mode = kCompileWhenStale;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const int shared = ParseScriptToolOption(argc, argv, i, options);
    if (shared < 0) return 2;
    if (shared > 0) continue;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
    if (arg == "-o" && i + 1 < argc) {
      game = argv[++i];
    } else if (arg == "--all") {
      mode = kCompileAlways;
    } else if (!arg.starts_with('-') && src.empty()) {
      src = arg;
    } else {
      std::fprintf(stderr, "vesk: build: unexpected argument %s (see vesk build --help)\n",
                   arg.c_str());
      return 2;
    }
  }
  if (src.empty() || game.empty()) {
    std::fprintf(stderr, "vesk: build: give SRC_DIR and -o GAME_DIR (see vesk build --help)\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(game, ec);
  if (!BuildSettings(src, game)) return 1;
  ScriptCompiler c;
  c.forceUtf8 = options.forceUtf8;
  std::string error;
  if (!PrepareScripts(src, c, error) ||
      !ResolveCompileSettings({src, game}, options, c.settings, error)) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    return 1;
  }
  const std::filesystem::path container = game / "vq_scr.vsk";
  const ScriptBuildSummary s = CompileAllScripts(c, mode, container, PrintProgress);
  for (const auto& w : s.warnings) std::fprintf(stderr, "vesk: warning: %s\n", w.c_str());
  for (const auto& p : s.containerProblems) std::fprintf(stderr, "vesk: %s\n", p.c_str());
  std::printf("%d compiled, %d up to date, %d failed, %d messages\n", s.compiled, s.upToDate,
              s.failed, s.messages);
  if (s.containerProblems.empty()) {
    std::printf("wrote %s (%zu scripts)\n", container.string().c_str(), c.scripts.names.size());
  } else {
    std::printf("%s not written\n", container.string().c_str());
  }
  const bool assetsOk = PackAssets(src, game);
  return s.failed == 0 && s.containerProblems.empty() && assetsOk ? 0 : 1;
}

}  // namespace vesk
