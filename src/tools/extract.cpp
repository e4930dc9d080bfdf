/*
 * Copies entries of a resource container into a folder, one file per entry. ParseArgs fills
 * ExtractArgs. RunExtractTool then detects the container's family or takes the forced one, reads
 * its index, and has Selected turn the requested names into entry numbers. It then creates the
 * output folder and copies each entry's byte range in the order of that list. Any failure stops at
 * once through ToolFail, and entries already copied stay on disk.
 */
#include "tools/extract.h"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "archive/assets.h"
#include "platform/sjis.h"
#include "tools/container_files.h"
#include "tools/tool_table.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHelp =
    "usage: vesk extract [--family FAMILY] X.vsk [NAME...] -o DIR\n"
    "\n"
    "Writes the entries NAME (any letter case; all entries when none is named) of the\n"
    "container into DIR, one file per entry named like the entry.\n";

struct ExtractArgs {
  // Set by --family. When it is left empty, the family is detected from the container itself.
  std::optional<ArchiveFamily> forced;
  std::string container;
  std::vector<std::string> names;  // Shift-JIS
  fs::path outDir;
};

// 0 to go on, -1 after printing the help, else the exit status of a usage error.
int ParseArgs(int argc, char** argv, ExtractArgs& a) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return -1;
    } else if (arg == "--family" && i + 1 < argc) {
      ArchiveFamily f;
      if (!ParseFamilyName(argv[++i], f))
        return UsageError(std::string("unknown family ") + argv[i]);
      a.forced = f;
    } else if (arg == "-o" && i + 1 < argc) {
      a.outDir = argv[++i];
    } else if (arg.starts_with("-")) {
      return UsageError("extract: unknown or incomplete option " + std::string(arg));
    } else if (a.container.empty()) {
      a.container = arg;
    } else {
      // Every plain word after the container is a name, converted to Shift-JIS so it can be looked
      // up among the index names.
      a.names.push_back(Utf8ToSjis(arg));
    }
  }
  if (a.container.empty()) return UsageError("extract: no container given (see --help)");
  if (a.outDir.empty()) return UsageError("extract: -o DIR is required");
  return 0;
}

// Fills entries with index positions. With no names it takes every entry in index order; otherwise
// it takes one position per name in the order given, so a name given twice is copied twice. The
// first unknown name fails the whole selection before anything is written.
bool Selected(const ExtractArgs& a, const ArchiveIndex& index, std::vector<int>& entries,
              std::string& error) {
  if (a.names.empty()) {
    for (int i = 0; i < index.count; ++i) entries.push_back(i);
    return true;
  }
  for (const std::string& name : a.names) {
    const int i = FindInIndex(index, name);
    if (i < 0) {
      error = a.container + ": no entry " + SjisToUtf8(name);
      return false;
    }
    entries.push_back(i);
  }
  return true;
}

}  // namespace

int RunExtractTool(int argc, char** argv) {
  ExtractArgs a;
  // ParseArgs returns -1 after printing help, which becomes exit status 0. A positive value is the
  // status of a usage error.
  if (int r = ParseArgs(argc, argv, a)) return r < 0 ? 0 : r;
  ArchiveFamily family;
  ArchiveIndex index;
  std::vector<int> entries;
  std::string error;
  if (!DetectFamily(a.container, a.forced, family, error) ||
      !ReadContainer(a.container, family, index, error) || !Selected(a, index, entries, error)) {
    return ToolFail(error);
  }
  std::error_code ec;
  fs::create_directories(a.outDir, ec);
  if (ec) return ToolFail(a.outDir.string() + ": cannot create the folder");
  for (size_t k = 0; k < entries.size(); ++k) {
    const int i = entries[k];
    const fs::path out = a.outDir / EntryFileName(index.names[size_t(i)]);
    int pieces = 0;
    if (!CopyFileRange(index.path, index.offsets[size_t(i)], index.sizes[size_t(i)], out,
                       kCopyPieceBytes, pieces, error)) {
      return ToolFail(error);
    }
    // Progress shows only for lists of more than 100 entries, after every 100th. With 250 entries,
    // lines appear at 100/250 and 200/250.
    if (entries.size() > 100 && (k + 1) % 100 == 0) {
      std::fprintf(stderr, "vesk: extract %zu/%zu\n", k + 1, entries.size());
    }
  }
  return 0;
}

}  // namespace vesk
