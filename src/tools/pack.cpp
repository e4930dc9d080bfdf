/*
 * Builds a resource container from the files given on the command line. ParseArgs checks the
 * options. PlanEntries turns each file into an entry spec and rejects folders and duplicate names;
 * a spec holds the upper-case name, size, read-flag base and type. BuildArchiveIndex makes the
 * index bytes from those specs. WriteContainer writes the index and then each file's bytes into an
 * AtomicFile, which replaces the output only on Commit. The specs and a.files are paired by
 * position, so both must keep the same order.
 */
#include "tools/pack.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "tools/container_files.h"
#include "tools/tool_table.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

constexpr const char* kHelp =
    "usage: vesk pack --family FAMILY -o OUT.vsk [--type TYPE] [--read-flag-base N] FILE...\n"
    "\n"
    "Writes a resource container holding FILEs, in the order given.\n"
    "\n"
    "  --family F          script, image, append, music, movie or plain (voices, effects and\n"
    "                      PNG pictures, kept under their full file names)\n"
    "  --type T            append containers: script, image or sound (or 0, 1, 2)\n"
    "  --read-flag-base N  script entries: read-flag bit of the first script's line 0; each\n"
    "                      further script starts after the lines of the one before (default 0\n"
    "                      for script containers, -1 = not tracked, for append containers)\n"
    "  -o OUT.vsk          the container to write (replaced whole when done)\n"
    "\n"
    "Entry names are the files' names in upper case, without extension except for plain.\n";

// 64 MiB. When the files to pack total at least this, the start of each file is reported on
// stderr.
constexpr uint64_t kProgressBytes = 64u << 20;

struct PackArgs {
  std::optional<ArchiveFamily> family;
  fs::path out;
  // Stays -1 until --type is given. Append containers require it, and when it is unset the specs
  // store 0.
  int type = -1;
  std::optional<int32_t> readFlagBase;
  std::vector<fs::path> files;
};

// Returns 0 to go on, -1 after printing help, else the exit status of a usage error.
int ParseArgs(int argc, char** argv, PackArgs& a) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return -1;
    } else if (arg == "--family" && hasValue) {
      ArchiveFamily f;
      if (!ParseFamilyName(argv[++i], f))
        return UsageError(std::string("unknown family ") + argv[i]);
      a.family = f;
    } else if (arg == "--type" && hasValue) {
      if (!ParseEntryType(argv[++i], a.type))
        return UsageError(std::string("unknown type ") + argv[i]);
    } else if (arg == "--read-flag-base" && hasValue) {
      std::string_view v = argv[++i];
      int32_t base = 0;
      // from_chars accepts a leading minus, so -1 parses. Trailing text such as "12x", or a value
      // outside int32, is refused.
      auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), base);
      if (ec != std::errc() || end != v.data() + v.size()) {
        return UsageError("pack: --read-flag-base needs a number, not " + std::string(v));
      }
      a.readFlagBase = base;
    } else if (arg == "-o" && hasValue) {
      a.out = argv[++i];
    } else if (arg.starts_with("-") && arg.size() > 1) {
      return UsageError("unknown or incomplete option " + std::string(arg) + " (see --help)");
    } else {
      a.files.emplace_back(arg);
    }
  }
  // These checks run after the loop so that options may appear in any order.
  if (!a.family) return UsageError("pack: --family is required (see --help)");
  if (a.out.empty()) return UsageError("pack: -o OUT.vsk is required");
  if (a.files.empty()) return UsageError("pack: no files to pack");
  if (*a.family == ArchiveFamily::kAppend && a.type < 0) {
    return UsageError("pack: append containers need --type script|image|sound");
  }
  return 0;
}

std::string EntryNameOf(const fs::path& file, ArchiveFamily family) {
  // Plain-family entries keep their extension and the others lose it: "pic/bg01.png" becomes
  // BG01.PNG in a plain container and BG01 in any other.
  const fs::path base = family == ArchiveFamily::kPlatform ? file.filename() : file.stem();
  return UpperShiftJis(Utf8ToSjis(base.string()));
}

bool IsScriptEntry(const PackArgs& a) {
  return *a.family == ArchiveFamily::kScript ||
         (*a.family == ArchiveFamily::kAppend && a.type == kEntryScript);
}

// Lines of a compiled script: the 16-bit count at offset 12 of its header.
int ScriptLineCount(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  uint8_t head[16] = {};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return 0;
  // The count is little-endian: bytes 0x2C and 0x01 give 300. A file shorter than 16 bytes, or one
  // that cannot be opened, counts as 0 lines.
  return head[12] | head[13] << 8;
}

bool PlanEntries(const PackArgs& a, std::vector<ArchiveEntrySpec>& entryPlans, std::string& error) {
  // The default base is 0 for script containers and -1, meaning not tracked, for the others. A
  // negative base given on the command line also turns tracking off.
  int32_t base = a.readFlagBase.value_or(*a.family == ArchiveFamily::kScript ? 0 : -1);
  std::set<std::string> seen;
  for (const fs::path& file : a.files) {
    std::error_code ec;
    // NotAFile gives empty text for a usable file. A folder also gets a hint to pass its files
    // instead.
    error = NotAFile(file);
    if (!error.empty()) {
      if (fs::is_directory(file, ec)) error += " (give the files in it: " + file.string() + "/*)";
      return false;
    }
    // The size is fixed here and copied exactly later, so a file that grows in between is cut to
    // this size, and one that shrinks fails the copy.
    ArchiveEntrySpec s{EntryNameOf(file, *a.family), fs::file_size(file, ec), -1,
                       int8_t(std::max(a.type, 0))};
    // Names are compared after upper-casing, so a.png and A.PNG collide in a plain container.
    if (!seen.insert(s.name).second) {
      error = file.string() + ": a second entry named " + SjisToUtf8(s.name);
      return false;
    }
    if (IsScriptEntry(a) && base >= 0) {
      // Each script's base is the previous base plus the previous script's line count: bases 0
      // then 120 after a 120-line script.
      s.readFlagBase = base;
      base += ScriptLineCount(file);
    }
    entryPlans.push_back(std::move(s));
  }
  return true;
}

bool AppendFile(AtomicFile& out, const fs::path& file, uint64_t size, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  // Copies in 1 MiB pieces. A short read or a failed write ends the copy with an error.
  std::vector<char> buffer(1 << 20);
  for (uint64_t left = size; left > 0;) {
    const size_t n = size_t(std::min<uint64_t>(left, buffer.size()));
    if (!in.read(buffer.data(), std::streamsize(n)) || !out.Write(buffer.data(), n)) {
      error = file.string() + ": cannot be copied into the container";
      return false;
    }
    left -= n;
  }
  return true;
}

bool WriteContainer(const PackArgs& a, const std::vector<ArchiveEntrySpec>& entryPlans,
                    const std::vector<uint8_t>& index, std::string& error) {
  AtomicFile out;
  if (!out.Open(a.out, error)) return false;
  // The index goes first, then the bodies in plan order, which is the order BuildArchiveIndex was
  // given.
  bool ok = out.Write(index.data(), index.size());
  uint64_t total = 0;
  for (const ArchiveEntrySpec& s : entryPlans) total += s.size;
  for (size_t i = 0; ok && i < entryPlans.size(); ++i) {
    // total is the sum of all sizes, so progress is shown either for every file or for none.
    if (total >= kProgressBytes) {
      std::fprintf(stderr, "vesk: pack %zu/%zu %s\n", i + 1, entryPlans.size(), a.files[i].c_str());
    }
    ok = AppendFile(out, a.files[i], entryPlans[i].size, error);
  }
  if (!ok) return false;  // the AtomicFile removes its temporary file
  return out.Commit(error);
}

}  // namespace

int RunPackTool(int argc, char** argv) {
  PackArgs a;
  if (int r = ParseArgs(argc, argv, a)) return r < 0 ? 0 : r;
  std::vector<ArchiveEntrySpec> entryPlans;
  std::vector<uint8_t> index;
  std::string error;
  // The steps run in order and stop at the first failure, and the output path is replaced only
  // when WriteContainer commits.
  if (!PlanEntries(a, entryPlans, error) ||
      !BuildArchiveIndex(*a.family, entryPlans, index, error) ||
      !WriteContainer(a, entryPlans, index, error)) {
    return ToolFail(error);
  }
  return 0;
}

}  // namespace vesk
