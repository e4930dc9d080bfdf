// The per-user registry, kept as an INI file: one section per key path
// ("[Software\Hollowpine\VESK]") with "name=value" lines in UTF-8. The engine passes keys, names
// and texts as Shift-JIS; they are converted at this edge. Integers are stored as decimal text, as
// the Windows registry holds them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// A "name=value" line, or (with an empty name) a line of the file that is not one: a comment, a
// blank line, a repeated name. Those are kept where they stand, because the file is shared with
// other games and other tools and is the player's to edit.
struct RegistryValue {
  std::string name;   // UTF-8; empty for a kept line
  std::string value;  // UTF-8; for a kept line, the whole line
};

struct RegistrySection {
  std::string name;  // the key path, UTF-8; empty for the lines before the first section
  std::vector<RegistryValue> values;
};

struct Registry {
  std::filesystem::path file;  // empty: kept in memory only
  bool opened = false;
  std::vector<RegistrySection> sections;
  std::string lastError;  // why the last write could not be saved
};

// ${XDG_CONFIG_HOME:-$HOME/.config}/vesk/registry.ini (a relative XDG_CONFIG_HOME is ignored, as
// the XDG rules ask).
std::filesystem::path DefaultRegistryPath();

// Loads the INI file into `reg` and remembers it for later writes. A file that does not exist is
// an empty registry. False with `error` set when the file exists but cannot be read; the registry
// is then empty and kept in memory only, so the unreadable file is never replaced. Lines that are
// neither "[section]" nor "name=value" are kept but mean nothing; a repeated name keeps its first
// value.
bool OpenRegistry(Registry& reg, const std::filesystem::path& file, std::string& error);

// The whole registry as INI text.
std::string FormatRegistry(const Registry& reg);
// Replaces the contents of `reg` by the sections and values of INI text.
void ParseRegistry(Registry& reg, std::string_view text);

// Section and value names are matched without regard to ASCII letter case, as in the Windows
// registry. `key` is the full key path ("Software\\Hollowpine\\VESK").
int ReadRegistryInt(const Registry& reg, std::string_view key, std::string_view name, int def);
std::string ReadRegistryText(const Registry& reg, std::string_view key, std::string_view name,
                             std::string_view def);

// Sets a value and, when it changed and the registry has a file, saves the file at once through
// an atomic replace. The change is merged into the file as it is on disk at that moment (under a
// lock beside it), so two games running at once keep each other's values, and `reg` then holds
// the merged contents. False (with `lastError`) when the file cannot be read back or written or
// the name cannot be stored (empty, or holding '=' or a line break); line breaks in a text become
// blanks.
bool WriteRegistryInt(Registry& reg, std::string_view key, std::string_view name, int value);
bool WriteRegistryText(Registry& reg, std::string_view key, std::string_view name,
                       std::string_view value);

}  // namespace vesk
