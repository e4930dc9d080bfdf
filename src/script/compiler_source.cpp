/*
 * Builds the list of script names from a source folder, reads sources into Shift-JIS lines, and
 * drives one compile from name to written file. The `ScriptCompiler` holds what several compiles
 * share: the name list (which `ListScriptSources` must fill before any name can be found) and the
 * "_DEF" definitions, loaded by the first compile that gets that far and reused after.
 * `CompileScript` checks staleness, then `CompileSource` loads the definitions, reads the lines
 * and hands them to `CompileLines`. A refused or failed compile is never written.
 */
#include "script/compiler_source.h"

#include <algorithm>
#include <iterator>
#include <system_error>

#include "platform/files.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

void FileMessage(CompileReport& report, int line, std::string text) {
  report.messages.push_back({line, std::move(text)});
}

// "_DEF" is looked up before the loaded flag is checked, so a list without it fails every compile.
// A read failure leaves the flag unset, so the next compile tries again; its messages are copied
// into the caller's report as file-wide messages, prefixed with the path and the 1-based line
// number.
bool LoadGlobalDefines(ScriptCompiler& c, CompileReport& report) {
  const int def = FindScript(c.scripts, "_DEF");
  if (def < 0) {
    FileMessage(report, -1, "_DEF.S is not among the scripts; it holds the global definitions");
    return false;
  }
  if (c.globalDefinesLoaded) return true;
  CompileReport defReport;
  defReport.source = c.scripts.paths[def];
  std::vector<std::string> lines;
  if (!ReadSourceLines(c.scripts.paths[def], c.forceUtf8, lines, defReport)) {
    for (auto& m : defReport.messages) {
      FileMessage(report, -1,
                  c.scripts.paths[def].string() + ":" + std::to_string(m.line + 1) + ": " + m.text);
    }
    return false;
  }
  for (size_t i = 1; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    const size_t tab = l.find('\t');
    if (l.starts_with('#') && tab != std::string::npos) {
      c.globalDefines.push_back({l.substr(0, tab), l.substr(tab + 1)});
    }
  }
  c.globalDefinesLoaded = true;
  return true;
}

// False when either time cannot be read, so a compiled file that does not exist never counts as
// newer and the script is compiled.
bool IsNewer(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code ea, eb;
  const auto ta = std::filesystem::last_write_time(a, ea);
  const auto tb = std::filesystem::last_write_time(b, eb);
  return !ea && !eb && ta > tb;
}

}  // namespace

bool ListScriptSources(const std::filesystem::path& folder, ScriptNameList& list,
                       std::string& error) {
  std::vector<std::filesystem::path> files, skipped;
  if (!ListFilesInTree(folder, folder, files, skipped, error)) return false;
  const auto isScript = [](const std::filesystem::path& p) {
    return ToUpperAscii(p.extension().string()) == ".S";
  };
  std::vector<std::pair<std::string, std::filesystem::path>> found;
  for (const auto& file : files) {
    if (isScript(file)) found.emplace_back(ScriptNameOf(file), file);
  }
  // Pairs sort by name first, so equal names end up next to each other and one pass over
  // neighbours finds every clash.
  std::sort(found.begin(), found.end());
  for (size_t i = 1; i < found.size(); ++i) {
    if (found[i].first == found[i - 1].first) {
      error = found[i - 1].second.string() + " and " + found[i].second.string() +
              " are the same script name";
      return false;
    }
  }
  // The list is replaced only after every check has passed; on any failure the caller's list is
  // left as it was.
  list = {};
  std::copy_if(skipped.begin(), skipped.end(), std::back_inserter(list.skipped), isScript);
  for (auto& [name, path] : found) {
    list.names.push_back(name);
    list.paths.push_back(path);
  }
  return true;
}

std::string ScriptNameOf(const std::filesystem::path& file) {
  std::string sjis;
  const std::string stem = file.stem().string();
  // When the stem has no Shift-JIS form, its UTF-8 bytes are upper-cased as they are.
  if (!Utf8ToSjis(stem, sjis)) sjis = stem;
  return UpperShiftJis(sjis);
}

int FindScript(const ScriptNameList& list, std::string_view name) {
  const auto it = std::find(list.names.begin(), list.names.end(), name);
  return it == list.names.end() ? -1 : static_cast<int>(it - list.names.begin());
}

// "C:/x/A.S" becomes "C:/x/A.CMP": the last character is dropped and "CMP" is appended.
std::filesystem::path CompiledPathFor(const std::filesystem::path& source) {
  std::string s = source.string();
  if (!s.empty()) s.pop_back();
  return s + "CMP";
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    const size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(bytes.substr(start));
      break;
    }
    lines.emplace_back(bytes.substr(start, end - start));
    // CR LF counts as one line end and a lone CR or LF as one, so "a\r\n\r\nb" gives "a", "" and
    // "b". After a final line end, start equals the size and the loop stops without adding an
    // empty line.
    start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return lines;
}

bool ReadSourceLines(const std::filesystem::path& file, bool forceUtf8,
                     std::vector<std::string>& lines, CompileReport& report) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    FileMessage(report, -1, "cannot read " + file.string());
    return false;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The mark is stripped whenever it is present; with `forceUtf8` a file without it is still
  // converted.
  const bool utf8 = forceUtf8 || text.starts_with(kUtf8Bom);
  if (text.starts_with(kUtf8Bom)) text.remove_prefix(kUtf8Bom.size());
  lines = SplitLines(text);
  bool ok = true;
  for (size_t i = 0; i < lines.size(); ++i) {
    // Every line is checked, so each bad line gets its own message rather than only the first. A
    // line with a NUL byte is not converted.
    if (lines[i].find('\0') != std::string::npos) {
      FileMessage(report, static_cast<int>(i), "NUL byte in the line");
      ok = false;
    } else if (utf8) {
      std::string sjis;
      if (!Utf8ToSjis(lines[i], sjis)) {
        FileMessage(report, static_cast<int>(i),
                    "a character here has no Shift-JIS form (or the line is not UTF-8)");
        ok = false;
      }
      lines[i] = std::move(sjis);
    }
  }
  return ok;
}

int CompileSource(ScriptCompiler& c, std::string_view name, CompiledScript& out,
                  CompileReport& report) {
  const int index = FindScript(c.scripts, name);
  if (index < 0) {
    FileMessage(report, -1, "no script named " + std::string(name));
    return 1;
  }
  report.source = c.scripts.paths[index];
  if (!LoadGlobalDefines(c, report)) return 1;
  std::vector<std::string> lines;
  if (!ReadSourceLines(report.source, c.forceUtf8, lines, report)) return 1;
  CompileLines(c.settings, c.globalDefines, std::move(lines), out, report);
  return 0;
}

int CompileScript(ScriptCompiler& c, std::string_view name, int mode, CompileReport& report,
                  const std::filesystem::path& outPath) {
  const int index = FindScript(c.scripts, name);
  if (index < 0) {
    FileMessage(report, -1, "no script named " + std::string(name));
    return 1;
  }
  const std::filesystem::path target =
      outPath.empty() ? CompiledPathFor(c.scripts.paths[index]) : outPath;
  // Only `kCompileWhenStale` looks at the times; any other mode always compiles. The skip returns
  // 1 with `upToDate` set, so callers can tell it apart from a failure.
  if (mode == kCompileWhenStale && IsNewer(target, c.scripts.paths[index])) {
    report.source = c.scripts.paths[index];
    report.upToDate = true;
    return 1;
  }
  CompiledScript script;
  // A refused compile returns 1 with its messages kept and the target left untouched.
  if (CompileSource(c, name, script, report) != 0 || report.refused) return 1;
  const std::vector<uint8_t> bytes = WriteCompiledScript(script);
  std::string error;
  // A write error becomes a file-wide message in the report.
  if (!WriteFileAtomically(target, bytes.data(), bytes.size(), error)) {
    FileMessage(report, -1, error);
    return 1;
  }
  return 0;
}

}  // namespace vesk
