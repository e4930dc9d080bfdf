/*
 * Runs `vesk build`: the command line becomes a BuildArgs, PrepareBuild lists and orders the
 * script sources and writes the settings file, CompileAllScripts compiles the stale scripts (or
 * all of them) into vq_scr.vsk, PackAssets packs the asset folders, and the lint checks the built
 * game. Progress lines go to standard output; reports, problems and warnings go to standard error.
 * Asset packing runs even when scripts failed. The lint runs only when every stage before it
 * succeeded.
 */
#include "tools/build.h"

#include <cstdio>
#include <string>
#include <vector>

#include "devtools/game_assets.h"
#include "devtools/script_build.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "tools/build_lint.h"
#include "tools/script_tool_options.h"
#include "tools/tool_table.h"

namespace vesk {
namespace {

// The trailing %s receives kScriptToolOptionHelp, the help for the options every script tool
// shares.
void PrintHelp() {
  std::printf(
      "usage: vesk build SRC_DIR -o GAME_DIR [--all] [options]\n"
      "Compiles every .S script of SRC_DIR whose compiled file is older than its source (all of\n"
      "them with --all), then writes GAME_DIR/vq_scr.vsk from the compiled files. The scripts\n"
      "are packed in the order of SRC_DIR/scripts.lst (one name per line) when it exists, else\n"
      "in alphabetical order; that order fixes each script's read-flag base, so add new\n"
      "scripts at the end of the list.\n"
      "When SRC_DIR holds them, it also writes GAME_DIR/_CONFIG.VSK from SRC_DIR/config.ini (the\n"
      "text of vesk config build) and packs SRC_DIR/pictures, voices and effects into vq_pg.vsk,\n"
      "vq_cv.vsk and vq_se.vsk; each only when its sources changed since it was written.\n"
      "Voices and effects may be Ogg Vorbis, MP3 or 16-bit WAV; a WAV file is encoded as\n"
      "Ogg Vorbis and packed as NAME.OGG, the form the engine plays.\n"
      "Then it checks the built game and prints FILE:LINE: warning: ... for labels and\n"
      "scripts that are not there, pictures, sounds, voices and movies no container or folder\n"
      "holds, expressions that cannot do what they say, and scripts nothing reaches.\n"
      "  -o GAME_DIR               the game folder that receives vq_scr.vsk\n"
      "  --all                     compile every script, stale or not\n"
      "  --strict                  warnings make the build fail (exit status 1)\n"
      "%s"
      "Exit status: 0 built, 1 a script, the container or an asset failed (or warnings with\n"
      "--strict), 2 a wrong command line.\n",
      kScriptToolOptionHelp);
}

// Callback that CompileAllScripts calls once per script. Status 0 prints "compiled". Any other
// status prints "up to date" when the report says so, and "FAILED" otherwise. Standard output is
// flushed before the report goes to standard error, so the two streams stay in order on one
// terminal.
void PrintProgress(const std::string& name, const CompileReport& report, int status) {
  const char* what = status == 0 ? "compiled" : report.upToDate ? "up to date" : "FAILED";
  std::printf("%-11s %s\n", what, SjisToUtf8(name).c_str());
  std::fflush(stdout);
  std::fputs(FormatCompileReport(report).c_str(), stderr);
}

// A symbolic link that leads out of the sources could publish a private file in the game.
void PrintSkippedLinks(const std::vector<std::filesystem::path>& skipped) {
  // Each skipped path gets one line on standard error. The build goes on without it.
  for (const auto& link : skipped) {
    std::fprintf(stderr, "vesk: build: skipped %s: a symbolic link leading out of the sources\n",
                 link.string().c_str());
  }
}

// Fills c.scripts with the .S sources of src, then reorders them by scripts.lst when that file
// exists; without it the listing order stays. Skipped links are printed before the reordering, so
// they appear even if the list file is rejected.
bool PrepareScripts(const std::filesystem::path& src, ScriptCompiler& c, std::string& error) {
  if (!ListScriptSources(src, c.scripts, error)) return false;
  PrintSkippedLinks(c.scripts.skipped);
  const std::filesystem::path listFile = src / "scripts.lst";
  if (std::filesystem::exists(listFile)) return OrderScriptsByListFile(c.scripts, listFile, error);
  return true;
}

// Every result other than kWritten or kUpToDate reads as "FAILED".
const char* AssetWord(AssetResult r) {
  return r == AssetResult::kWritten    ? "wrote"
         : r == AssetResult::kUpToDate ? "up to date"
                                       : "FAILED";
}

// config.ini -> _CONFIG.VSK, first, so that the scripts compile with the game's settings.
bool BuildSettings(const std::filesystem::path& src, const std::filesystem::path& game) {
  const std::filesystem::path ini = src / "config.ini";
  // A source folder without config.ini is not an error. Nothing is written and the build goes on.
  if (!std::filesystem::exists(ini)) return true;
  std::vector<std::string> errors;
  const AssetResult r = BuildSettingsFromText(ini, game / "_CONFIG.VSK", errors);
  // Errors are printed before the result line, whatever the result is.
  for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  std::printf("%-11s %s\n", AssetWord(r), (game / "_CONFIG.VSK").string().c_str());
  return r != AssetResult::kFailed;
}

bool PackAssets(const std::filesystem::path& src, const std::filesystem::path& game) {
  bool ok = true;
  // A folder missing from src is passed over silently. A folder that is a link leading out of src
  // is reported and skipped. One failing folder does not stop the others, but it makes the result
  // false.
  for (const AssetFolder& a : kAssetFolders) {
    if (!std::filesystem::is_directory(src / a.folder)) continue;
    if (!LeadsInside(src / a.folder, src)) {
      PrintSkippedLinks({src / a.folder});
      continue;
    }
    std::vector<std::filesystem::path> skipped;
    size_t count = 0;
    std::string error;
    const AssetResult r =
        PackAssetFolder(src / a.folder, game / a.container, a.sounds, count, skipped, error);
    PrintSkippedLinks(skipped);
    if (!error.empty()) std::fprintf(stderr, "vesk: %s\n", error.c_str());
    std::printf("%-11s %s (%zu files)\n", AssetWord(r), (game / a.container).string().c_str(),
                count);
    ok = ok && r != AssetResult::kFailed;
  }
  return ok;
}

// mode stays kCompileWhenStale unless --all sets kCompileAlways.
struct BuildArgs {
  ScriptToolOptions options;
  std::filesystem::path src, game;
  int mode = kCompileWhenStale;
  bool strict = false;
};

// -1 to go on, else the exit status to end with (0 after the help, 2 for a usage error).
int ParseBuildArgs(int argc, char** argv, BuildArgs& a) {
  // The shared script-tool options are tried first: a negative result means a malformed option
  // (exit 2), and a positive one means the argument was consumed. A trailing "-o" with no value
  // falls through to the unexpected-argument error. The first argument without a leading dash is
  // SRC_DIR; a second one is an error.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const int shared = ParseScriptToolOption(argc, argv, i, a.options);
    if (shared < 0) return 2;
    if (shared > 0) continue;
    // The comma operator prints the help, then returns 0.
    if (arg == "--help" || arg == "-h") return PrintHelp(), 0;
    if (arg == "-o" && i + 1 < argc) {
      a.game = argv[++i];
    } else if (arg == "--all") {
      a.mode = kCompileAlways;
    } else if (arg == "--strict") {
      a.strict = true;
    } else if (!arg.starts_with('-') && a.src.empty()) {
      a.src = arg;
    } else {
      return UsageError("build: unexpected argument " + arg + " (see vesk build --help)");
    }
  }
  // Both folders are required; "-o" alone or SRC_DIR alone is a usage error.
  if (a.src.empty() || a.game.empty()) {
    return UsageError("build: give SRC_DIR and -o GAME_DIR (see vesk build --help)");
  }
  return -1;
}

// Lists the sources, then makes the game folder and its settings file: nothing is created
// before the sources are known to be usable. False after printing why not.
bool PrepareBuild(const BuildArgs& a, ScriptCompiler& c) {
  // The error_code overloads report a missing or unreadable folder through error instead of
  // throwing.
  std::error_code ec;
  std::string error;
  c.forceUtf8 = a.options.forceUtf8;
  if (!std::filesystem::is_directory(a.src, ec)) {
    error = "build: " + a.src.string() + ": not a folder of script sources";
  } else if (PrepareScripts(a.src, c, error)) {
    std::filesystem::create_directories(a.game, ec);
    if (ec) error = "build: cannot create " + a.game.string() + ": " + ec.message();
  }
  // BuildSettings has already printed its errors, so it returns without another message. The
  // compile settings are resolved only after _CONFIG.VSK is written, and both folders are passed
  // to ResolveCompileSettings.
  if (error.empty() && !BuildSettings(a.src, a.game)) return false;
  if (error.empty()) ResolveCompileSettings({a.src, a.game}, a.options, c.settings, error);
  if (!error.empty()) std::fprintf(stderr, "vesk: %s\n", error.c_str());
  return error.empty();
}

// The container is reported as written only when there are no container problems. The count given
// is the number of listed scripts.
void PrintSummary(const ScriptBuildSummary& s, const std::filesystem::path& container,
                  size_t scripts) {
  for (const auto& w : s.warnings) std::fprintf(stderr, "vesk: warning: %s\n", w.c_str());
  for (const auto& p : s.containerProblems) std::fprintf(stderr, "vesk: %s\n", p.c_str());
  std::printf("%d compiled, %d up to date, %d failed, %d messages\n", s.compiled, s.upToDate,
              s.failed, s.messages);
  if (s.containerProblems.empty()) {
    std::printf("wrote %s (%zu scripts)\n", container.string().c_str(), scripts);
  } else {
    std::printf("%s not written\n", container.string().c_str());
  }
}

// Prints the warnings and their count; the number of warnings.
size_t ReportLint(const ScriptNameList& scripts, const std::filesystem::path& game) {
  // Each warning goes to standard error as FILE:LINE: warning: text. The count goes to standard
  // output, e.g. "1 warning" or "0 warnings".
  const std::vector<LintWarning> warnings = LintGame(scripts, game);
  for (const LintWarning& w : warnings) {
    std::fprintf(stderr, "%s:%d: warning: %s\n", w.file.string().c_str(), w.line, w.text.c_str());
  }
  std::printf("%zu warning%s\n", warnings.size(), warnings.size() == 1 ? "" : "s");
  return warnings.size();
}

}  // namespace

int RunBuildTool(int argc, char** argv) {
  BuildArgs a;
  // A status of 0 or above ends at once; -1 goes on.
  if (const int status = ParseBuildArgs(argc, argv, a); status >= 0) return status;
  ScriptCompiler c;
  if (!PrepareBuild(a, c)) return 1;
  const std::filesystem::path container = a.game / "vq_scr.vsk";
  // PrintProgress is called once per script as it is compiled or skipped.
  const ScriptBuildSummary s = CompileAllScripts(c, a.mode, container, PrintProgress);
  PrintSummary(s, container, c.scripts.names.size());
  const bool assetsOk = PackAssets(a.src, a.game);
  const bool built = s.failed == 0 && s.containerProblems.empty() && assetsOk;
  // The lint looks at the built game; a failed build has said enough already.
  const size_t warnings = built ? ReportLint(c.scripts, a.game) : 0;
  // A built game with 3 warnings exits 1 under --strict and 0 without it. A failed build exits 1
  // either way.
  return built && !(a.strict && warnings > 0) ? 0 : 1;
}

}  // namespace vesk
