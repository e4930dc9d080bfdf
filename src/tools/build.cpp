#include "tools/build.h"

#include <cstdio>
#include <string>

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
      "  -o GAME_DIR               the game folder that receives vq_scr.vsk\n"
      "  --all                     compile every script, stale or not\n"
      "%s",
      kScriptToolOptionHelp);
}

void PrintProgress(const std::string& name, const CompileReport& report, int status) {
  const char* what = status == 0 ? "compiled" : report.upToDate ? "up to date" : "FAILED";
  std::printf("%-10s %s\n", what, SjisToUtf8(name).c_str());
  std::fflush(stdout);
  std::fputs(FormatCompileReport(report).c_str(), stderr);
}

bool PrepareScripts(const std::filesystem::path& src, ScriptCompiler& c, std::string& error) {
  if (!ListScriptSources(src, c.scripts, error)) return false;
  const std::filesystem::path listFile = src / "scripts.lst";
  if (std::filesystem::exists(listFile)) return OrderScriptsByListFile(c.scripts, listFile, error);
  return true;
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
  ScriptCompiler c;
  c.forceUtf8 = options.forceUtf8;
  std::string error;
  if (!PrepareScripts(src, c, error) ||
      !ResolveCompileSettings({src, game}, options, c.settings, error)) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    return 1;
  }
  std::error_code ec;
  std::filesystem::create_directories(game, ec);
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
  return s.failed == 0 && s.containerProblems.empty() ? 0 : 1;
}

}  // namespace vesk
