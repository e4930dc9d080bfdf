/*
 * Runs `vesk config`. ParseArgs picks dump or build and the input and output names. Dump turns a
 * settings file into text through DumpSettingsText, and Build turns text into settings bytes
 * through BuildSettingsFile. Both write through WriteOutput: to standard output when there is no
 * -o or it is -o -, otherwise atomically to the named file. The exit status is 0 on success, 1 on
 * a read, check or write failure, and 2 on bad usage.
 */
#include "tools/config.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_text.h"
#include "platform/files.h"

namespace vesk {
namespace {

constexpr const char* kUsage =
    "usage: vesk config dump _CONFIG.VSK [-o CONFIG.ini]\n"
    "       vesk config build CONFIG.ini -o _CONFIG.VSK\n"
    "\n"
    "The game's settings file as a commented text, and back.\n"
    "  dump    write every field of the settings file as `key = value` lines with comments\n"
    "          (to standard output without -o, or with -o -)\n"
    "  build   check a text and write the 4096-byte settings file (-o - writes to standard\n"
    "          output); keys left out store zeros; errors are shown as FILE:LINE: message\n"
    "Dumping and building again gives back the same bytes for any 4096-byte file.\n"
    "The fields and the text form: docs/formats/config.md.\n"
    "\n"
    "  -o FILE   the output file, written whole or not at all\n"
    "  --help    show this help\n";

struct ConfigArgs {
  std::string command;
  std::string input;
  std::string output;
};

int Usage(const char* message) {
  std::fprintf(stderr, "vesk: %s (see vesk config --help)\n", message);
  return 2;
}

// Fills `args`; returns -1 to go on, else the exit status to end with.
int ParseArgs(int argc, char** argv, ConfigArgs& args) {
  // Options and positional arguments may come in any order. A lone "-" counts as positional, since
  // an option needs more than one character. With a repeated -o the last one wins. Exactly two
  // positional arguments are allowed, the subcommand and then the input, so "dump a.vsk b.vsk"
  // fails with "exactly one input file expected".
  std::vector<std::string_view> positional;
  for (int i = 1; i < argc; ++i) {
    std::string_view a = argv[i];
    // The help ends parsing at once with status 0, unless an earlier argument already returned an
    // error.
    if (a == "--help" || a == "-h") return std::fputs(kUsage, stdout), 0;
    if (a == "-o") {
      if (i + 1 == argc) return Usage("-o needs a file name");
      args.output = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      return Usage(("unknown option " + std::string(a)).c_str());
    } else {
      positional.push_back(a);
    }
  }
  if (positional.empty()) return Usage("dump or build expected");
  args.command = positional[0];
  if (args.command != "dump" && args.command != "build") {
    return Usage(("unknown subcommand " + args.command).c_str());
  }
  if (positional.size() != 2) return Usage("exactly one input file expected");
  args.input = positional[1];
  if (args.command == "build" && args.output.empty()) return Usage("build needs -o FILE");
  return -1;
}

bool WriteOutput(const std::string& output, const void* data, size_t size) {
  // The flush result is checked too, so a failed write to standard output gives status 1.
  if (output.empty() || output == "-") {
    return std::fwrite(data, 1, size, stdout) == size && std::fflush(stdout) == 0;
  }
  std::string error;
  // On failure, WriteFileAtomically's message is printed.
  if (WriteFileAtomically(output, data, size, error)) return true;
  std::fprintf(stderr, "vesk: %s\n", error.c_str());
  return false;
}

int Dump(const ConfigArgs& args) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(args.input, file)) {
    std::fprintf(stderr, "vesk: %s: cannot read\n", args.input.c_str());
    return 1;
  }
  // A file of the wrong size still gets dumped; the warning says how it is read.
  if (file.size() != kEngineSettingsSize) {
    std::fprintf(stderr,
                 "vesk: warning: %s is %zu bytes, not %zu; the engine reads it as its first %zu "
                 "bytes with zeros after its end, and that is what the text holds\n",
                 args.input.c_str(), file.size(), kEngineSettingsSize, kEngineSettingsSize);
  }
  SettingsBytes bytes{};
  // A shorter file keeps the zeros of bytes{} after its end, and a longer one is cut to
  // bytes.size(). A 100-byte file gives its 100 bytes followed by zeros.
  std::copy_n(file.begin(), std::min(file.size(), bytes.size()), bytes.begin());
  std::string text = DumpSettingsText(bytes);
  return WriteOutput(args.output, text.data(), text.size()) ? 0 : 1;
}

int Build(const ConfigArgs& args) {
  std::vector<uint8_t> file;
  if (!ReadWholeFile(args.input, file)) {
    std::fprintf(stderr, "vesk: %s: cannot read\n", args.input.c_str());
    return 1;
  }
  // The file's raw bytes are used as the text, with no conversion.
  std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  SettingsBytes bytes{};
  std::vector<std::string> errors;
  // The errors are printed only on failure, and then nothing is written.
  if (!BuildSettingsFile(text, args.input, bytes, errors)) {
    for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    return 1;
  }
  return WriteOutput(args.output, bytes.data(), bytes.size()) ? 0 : 1;
}

}  // namespace

int RunConfigTool(int argc, char** argv) {
  ConfigArgs args;
  if (int status = ParseArgs(argc, argv, args); status >= 0) return status;
  return args.command == "dump" ? Dump(args) : Build(args);
}

}  // namespace vesk
