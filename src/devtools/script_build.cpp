/*
 * Compiles a game's scripts and packs the compiled files into the script container.
 * OrderScriptsByListFile fixes the list order first, because that order decides each script's
 * read-flag base. CompileAllScripts runs CompileScript on each name, tallies the outcomes, and
 * then calls BuildScriptContainer. That function reads each compiled file, gives it a base equal
 * to the line counts of the scripts before it, and writes an index followed by the files' bytes in
 * one atomic write.
 */
#include "devtools/script_build.h"

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "script/compiled_script.h"

namespace vesk {
namespace {

// Little-endian 32-bit read; the caller must make sure four bytes exist at `at`. The top byte is
// widened first so shifting it by 24 cannot overflow int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The bytes of one compiled file as the container stores them: its header's body size plus the
// header, checked against what is on disk.
bool ReadCompiledFile(const std::filesystem::path& file, std::vector<uint8_t>& bytes,
                      uint16_t& lines, std::string& problem) {
  if (!ReadWholeFile(file, bytes)) {
    problem = "no compiled file " + file.string();
    return false;
  }
  if (bytes.size() < kCompiledHeaderSize) {
    problem = file.string() + " is shorter than a compiled script header";
    return false;
  }
  // Widened to 64 bits so a huge body size cannot wrap around when the header size is added.
  const uint64_t size = uint64_t{Le32(bytes, 0)} + kCompiledHeaderSize;
  if (size > bytes.size()) {
    problem = file.string() + " is shorter than its header says";
    return false;
  }
  // Anything past the declared size is dropped, so the container stores exactly the header plus
  // the body.
  bytes.resize(size);
  // Source line count, little-endian at header bytes 12–13; it advances the next script's
  // read-flag base.
  lines = static_cast<uint16_t>(bytes[12] | (bytes[13] << 8));
  return true;
}

std::string ListLineName(std::string line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.erase(0, 1);
  std::string sjis;
  // If the line does not convert, its raw bytes are kept and still looked up.
  if (!Utf8ToSjis(line, sjis)) sjis = line;
  return UpperShiftJis(sjis);
}

}  // namespace

bool OrderScriptsByListFile(ScriptNameList& list, const std::filesystem::path& listFile,
                            std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(listFile, bytes)) {
    error = "cannot read " + listFile.string();
    return false;
  }
  ScriptNameList ordered;
  for (const std::string& raw :
       SplitLines(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    const std::string name = ListLineName(raw);
    if (name.empty()) continue;
    const int at = FindScript(list, name);
    if (at < 0) {
      error = listFile.string() + ": " + SjisToUtf8(name) + " has no source file";
      return false;
    }
    // A name listed twice keeps only its first position.
    if (FindScript(ordered, name) >= 0) continue;
    ordered.names.push_back(list.names[at]);
    ordered.paths.push_back(list.paths[at]);
  }
  // An unlisted source is refused rather than appended, since appending silently would be
  // indistinguishable from a deliberate order.
  for (size_t i = 0; i < list.names.size(); ++i) {
    if (FindScript(ordered, list.names[i]) < 0) {
      error = list.paths[i].string() + " is not listed in " + listFile.string() +
              " (add it at the end to keep the read flags of the other scripts)";
      return false;
    }
  }
  list = std::move(ordered);
  return true;
}

ScriptBuildSummary CompileAllScripts(ScriptCompiler& c, int mode,
                                     const std::filesystem::path& container,
                                     const CompileProgress& progress) {
  ScriptBuildSummary summary;
  for (const std::string& name : c.scripts.names) {
    CompileReport report;
    const int status = CompileScript(c, name, mode, report);
    if (status == 0) {
      ++summary.compiled;
    } else if (report.upToDate) {
      ++summary.upToDate;
    } else {
      ++summary.failed;
    }
    summary.messages += static_cast<int>(report.messages.size());
    if (progress) progress(name, report, status);
  }
  // Runs even when scripts failed, packing whatever compiled files exist beside the sources.
  BuildScriptContainer(c.scripts, container, summary.containerProblems, summary.warnings);
  return summary;
}

bool BuildScriptContainer(const ScriptNameList& list, const std::filesystem::path& container,
                          std::vector<std::string>& problems, std::vector<std::string>& warnings) {
  std::vector<ArchiveEntrySpec> entries;
  std::vector<std::vector<uint8_t>> data;
  // For example, scripts with 120 and 80 lines get bases 0 and 120, and a third script gets 200.
  // It is 64-bit so the total can pass kReadFlagBits and be reported.
  int64_t readFlagBase = 0;
  for (size_t i = 0; i < list.names.size(); ++i) {
    std::vector<uint8_t> bytes;
    uint16_t lines = 0;
    std::string problem;
    if (!ReadCompiledFile(CompiledPathFor(list.paths[i]), bytes, lines, problem)) {
      problems.push_back(problem);
      continue;
    }
    entries.push_back({list.names[i], bytes.size(), static_cast<int32_t>(readFlagBase), 0});
    data.push_back(std::move(bytes));
    readFlagBase += lines;
  }
  // Only a warning: the container is still written.
  if (readFlagBase > kReadFlagBits) {
    warnings.push_back("the scripts have " + std::to_string(readFlagBase) +
                       " source lines; read flags exist for the first " +
                       std::to_string(kReadFlagBits) + " only");
  }
  // Every compiled file is read first, so all problems are reported together before giving up.
  if (!problems.empty()) return false;
  std::vector<uint8_t> out;
  std::string error;
  if (!BuildArchiveIndex(ArchiveFamily::kScript, entries, out, error)) {
    problems.push_back(error);
    return false;
  }
  // File bytes follow the index in the same order as the entries.
  for (const auto& d : data) out.insert(out.end(), d.begin(), d.end());
  if (!WriteFileAtomically(container, out.data(), out.size(), error)) {
    problems.push_back(error);
    return false;
  }
  return true;
}

}  // namespace vesk
