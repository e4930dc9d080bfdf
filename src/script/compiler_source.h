// Finding and reading script sources: the list of script names with their source files, the
// definitions of "_DEF", source encodings, and the compile-and-write operation the tools use.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "script/compiler.h"

namespace vesk {

// Two parallel lists: upper-case script names (Shift-JIS) and the path of each one's source.
struct ScriptNameList {
  std::vector<std::string> names;
  std::vector<std::filesystem::path> paths;
  std::vector<std::filesystem::path> skipped;  // symbolic links leading out of the folder
};

// The compiler's state that outlives one compile: the script list, the settings, and the
// definitions of "_DEF", read the first time a script is compiled and kept from then on.
struct ScriptCompiler {
  ScriptNameList scripts;
  CompileSettings settings;
  bool forceUtf8 = false;  // read every source as UTF-8, not only those with a byte-order mark
  bool globalDefinesLoaded = false;
  std::vector<DefinePair> globalDefines;
};

inline constexpr int kCompileWhenStale = 1;
inline constexpr int kCompileAlways = 2;

// Every "*.S" file of `folder` (extension in any case), named by its upper-cased file name
// without the extension, in alphabetical order of the names. A source that is a symbolic link
// leading out of the folder is not read but listed in `skipped`. False with a message when the
// folder cannot be read or two files give the same name ("a.s" and "A.S").
bool ListScriptSources(const std::filesystem::path& folder, ScriptNameList& list,
                       std::string& error);

// The script name of a source file: its file name without the extension, converted from the
// file system's UTF-8 to Shift-JIS when it can be, upper-cased.
std::string ScriptNameOf(const std::filesystem::path& file);

// The index of an upper-case name in the list, or -1.
int FindScript(const ScriptNameList& list, std::string_view name);

// The compiled file beside a source: the last character of the path replaced by "CMP".
std::filesystem::path CompiledPathFor(const std::filesystem::path& source);

// Splits file bytes into lines at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> SplitLines(std::string_view bytes);

// Reads a source as Shift-JIS lines. A file starting with a UTF-8 byte-order mark, or any file
// when `forceUtf8` is set, is converted from UTF-8; a character Shift-JIS cannot hold, bytes that
// are not UTF-8, and NUL bytes (they would end a string early in the compiled file) are errors
// naming their line. False when the file cannot be used; the messages are in `report`.
bool ReadSourceLines(const std::filesystem::path& file, bool forceUtf8,
                     std::vector<std::string>& lines, CompileReport& report);

// Compiles the named script. 1 when the name or "_DEF" is not in the list or a source cannot be
// read; 0 otherwise, also when the source had errors (they are in `report`).
int CompileSource(ScriptCompiler& c, std::string_view name, CompiledScript& out,
                  CompileReport& report);

// Compiles and writes the compiled file (to `outPath`, or beside the source when empty).
// `mode` kCompileWhenStale skips a script whose compiled file is newer than its source. 0 when
// a file was written; 1 when not: unknown name, up to date, or a compile that must not be written.
int CompileScript(ScriptCompiler& c, std::string_view name, int mode, CompileReport& report,
                  const std::filesystem::path& outPath = {});

}  // namespace vesk
