/*
 * Runs `vesk compile` on one .S file. The command line is parsed, every script beside the source
 * is listed as a known name, the compile settings are resolved from that folder, and the one
 * script is compiled whether or not it is stale. The exit status is 2 for a bad command line. It
 * is 1 when the source is missing, the setup fails or the compile fails, and 0 otherwise.
 */
#include "tools/compile.h"

#include <cstdio>
#include <string>

#include "script/compiler_source.h"
#include "tools/script_tool_options.h"

namespace vesk {
namespace {

void PrintHelp() {
  std::printf(
      "usage: vesk compile SOURCE.S [-o OUT.CMP] [options]\n"
      "Compiles one scenario script. Every .S file beside SOURCE is a known script name, and\n"
      "_DEF.S (the global definitions) must be among them. The compiled file goes beside the\n"
      "source with the extension CMP unless -o names another file. Problems are printed as\n"
      "FILE:LINE: message; the exit status is 0 when the compiled file was written.\n"
      "  -o OUT.CMP                where to write the compiled script\n"
      "%s",
      kScriptToolOptionHelp);
}

}  // namespace

int RunCompileTool(int argc, char** argv) {
  ScriptToolOptions options;
  std::filesystem::path source, output;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Shared options are tried first: a negative result ends with 2, and a positive one means the
    // argument was consumed.
    const int shared = ParseScriptToolOption(argc, argv, i, options);
    if (shared < 0) return 2;
    if (shared > 0) continue;
    if (arg == "--help" || arg == "-h") {
      PrintHelp();
      return 0;
    }
    // A trailing "-o" with no value falls through to the unexpected-argument error.
    if (arg == "-o" && i + 1 < argc) {
      output = argv[++i];
    } else if (!arg.starts_with('-') && source.empty()) {
      source = arg;
    } else {
      std::fprintf(stderr, "vesk: compile: unexpected argument %s (see vesk compile --help)\n",
                   arg.c_str());
      return 2;
    }
  }
  if (source.empty()) {
    std::fprintf(stderr, "vesk: compile: no source file given (see vesk compile --help)\n");
    return 2;
  }
  if (!std::filesystem::is_regular_file(source)) {
    std::fprintf(stderr, "vesk: compile: cannot find %s\n", source.string().c_str());
    return 1;
  }
  std::filesystem::path folder = source.parent_path();
  // A bare file name has an empty parent path, so the current folder is used.
  if (folder.empty()) folder = ".";

  ScriptCompiler c;
  c.forceUtf8 = options.forceUtf8;
  std::string error;
  if (!ListScriptSources(folder, c.scripts, error) ||
      !ResolveCompileSettings({folder}, options, c.settings, error)) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    return 1;
  }
  CompileReport report;
  // kCompileAlways compiles even when the compiled file is newer than the source.
  const int status = CompileScript(c, ScriptNameOf(source), kCompileAlways, report, output);
  // The report is printed on success as well as on failure.
  std::fputs(FormatCompileReport(report).c_str(), stderr);
  // The extra line appears only when the compiler refused to write the output, not for every
  // failure.
  if (status != 0 && report.refused) {
    std::fprintf(stderr, "vesk: %s: not written: the compiled script would not run as written\n",
                 source.string().c_str());
  }
  return status == 0 ? 0 : 1;
}

}  // namespace vesk
