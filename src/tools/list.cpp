/*
 * Prints the entries of one resource container as a table. RunListTool accepts at most one
 * container and an optional --family, then detects or takes the family and reads the index.
 * PrintIndex writes one line per entry and adds the extra columns that the family records.
 */
#include "tools/list.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/sjis.h"
#include "tools/container_files.h"
#include "tools/tool_table.h"

namespace vesk {

namespace {

constexpr const char* kHelp =
    "usage: vesk list [--family FAMILY] X.vsk\n"
    "\n"
    "Prints one line per entry: name, size and offset in bytes, then the read-flag base\n"
    "(script and append containers) and the entry type (append containers).\n"
    "The family is read from the header; --family names it for containers whose header\n"
    "does not tell (script, image, append, music, movie, oggmarker, plain).\n";

void PrintIndex(const ArchiveIndex& index, ArchiveFamily family) {
  for (int i = 0; i < index.count; ++i) {
    const size_t k = size_t(i);
    // Names are converted from Shift-JIS for the terminal. A name wider than 24 bytes is printed
    // whole and pushes the other columns right.
    std::printf("%-24s %10u %10u", SjisToTerminal(index.names[k]).c_str(), index.sizes[k],
                index.offsets[k]);
    // The read-flag base and type columns appear only for families that record them, so the number
    // of columns differs between families.
    if (FamilyHasReadFlagBase(family)) std::printf(" %8d", index.readFlagBases[k]);
    if (FamilyHasType(family)) std::printf(" %s", EntryTypeName(index.types[k]).c_str());
    std::printf("\n");
  }
}

}  // namespace

int RunListTool(int argc, char** argv) {
  std::optional<ArchiveFamily> forced;
  std::string file;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else if (arg == "--family" && i + 1 < argc) {
      ArchiveFamily f;
      if (!ParseFamilyName(argv[++i], f))
        return UsageError(std::string("unknown family ") + argv[i]);
      forced = f;
    } else if (arg.starts_with("-") || !file.empty()) {
      return UsageError("list: unexpected " + std::string(arg) + " (see --help)");
    } else {
      file = arg;
    }
  }
  if (file.empty()) return UsageError("list: no container given (see --help)");
  ArchiveFamily family;
  ArchiveIndex index;
  std::string error;
  if (!DetectFamily(file, forced, family, error) || !ReadContainer(file, family, index, error)) {
    return ToolFail(error);
  }
  PrintIndex(index, family);
  return 0;
}

}  // namespace vesk
