#include "platform/registry.h"

#include <cstdint>
#include <cstdlib>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/sjis.h"

namespace vesk {
namespace fs = std::filesystem;
namespace {

const RegistrySection* FindSection(const Registry& reg, std::string_view name) {
  for (const RegistrySection& s : reg.sections) {
    if (EqualsIgnoreCase(s.name, name)) return &s;
  }
  return nullptr;
}

RegistrySection& SectionFor(Registry& reg, std::string_view name) {
  for (RegistrySection& s : reg.sections) {
    if (EqualsIgnoreCase(s.name, name)) return s;
  }
  reg.sections.push_back(RegistrySection{std::string(name), {}});
  return reg.sections.back();
}

// Kept lines have no name and never match.
RegistryValue* FindValue(RegistrySection& section, std::string_view name) {
  if (name.empty()) return nullptr;
  for (RegistryValue& v : section.values) {
    if (!v.name.empty() && EqualsIgnoreCase(v.name, name)) return &v;
  }
  return nullptr;
}

const RegistryValue* FindValue(const RegistrySection& section, std::string_view name) {
  return FindValue(const_cast<RegistrySection&>(section), name);
}

// The stored UTF-8 value, or nothing. `key` and `name` are Shift-JIS.
const std::string* LookUp(const Registry& reg, std::string_view key, std::string_view name) {
  const RegistrySection* section = FindSection(reg, SjisToUtf8(key));
  if (!section) return nullptr;
  const RegistryValue* value = FindValue(*section, SjisToUtf8(name));
  return value ? &value->value : nullptr;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Decimal text with an optional sign that fits in a signed 32-bit integer.
bool ParseDecimal(std::string_view text, int& out) {
  text = TrimBlanks(text);
  bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) text.remove_prefix(1);
  if (text.empty() || text.size() > 10) return false;
  int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return false;
  out = static_cast<int>(value);
  return true;
}

bool IsBlankLine(const RegistryValue& v) {
  return v.name.empty() && v.value.empty();
}

// Sets a UTF-8 value; false when it already held that value. A new name goes after the section's
// last line that is not blank, so the blank line before the next section stays where it was.
bool SetValue(Registry& reg, const std::string& key, const std::string& name,
              const std::string& value) {
  RegistrySection& section = SectionFor(reg, key);
  if (RegistryValue* v = FindValue(section, name)) {
    if (v->value == value) return false;
    v->value = value;
    return true;
  }
  auto at = section.values.end();
  while (at != section.values.begin() && IsBlankLine(*(at - 1))) --at;
  section.values.insert(at, RegistryValue{name, value});
  return true;
}

// Reads the file into `reg`; a missing file is an empty registry.
bool ReadRegistryFile(Registry& reg, const fs::path& file, std::string& error) {
  reg.sections.clear();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return true;
  std::vector<uint8_t> bytes;
  if (!fs::is_regular_file(file, ec) || !ReadWholeFile(file, bytes)) {
    error = file.string() + ": cannot read the registry file";
    return false;
  }
  ParseRegistry(reg, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  return true;
}

// Holds an exclusive lock on "FILE.lock" beside the registry, so that a read-merge-write of one
// game never interleaves with another's. Without a lock file (a folder we cannot write) the write
// that follows fails on its own and says why.
class RegistryLock {
 public:
  explicit RegistryLock(const fs::path& file) {
    fd_ = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~RegistryLock() {
    if (fd_ >= 0) close(fd_);
  }
  RegistryLock(const RegistryLock&) = delete;
  RegistryLock& operator=(const RegistryLock&) = delete;

 private:
  int fd_ = -1;
};

// Applies one change to the file as it is on disk now and writes it back; `reg` takes the merged
// contents, so values other games wrote meanwhile are seen from here on.
bool SaveMerged(Registry& reg, const std::string& key, const std::string& name,
                const std::string& value) {
  std::error_code ec;
  if (reg.file.has_parent_path()) fs::create_directories(reg.file.parent_path(), ec);
  RegistryLock lock(reg.file);
  Registry disk;
  if (!ReadRegistryFile(disk, reg.file, reg.lastError)) return false;
  if (SetValue(disk, key, name, value)) {
    std::string text = FormatRegistry(disk);
    if (!WriteFileAtomically(reg.file, text.data(), text.size(), reg.lastError)) return false;
  }
  reg.sections = std::move(disk.sections);
  return true;
}

// Stores a UTF-8 value under Shift-JIS key and name; saves when something changed.
bool Store(Registry& reg, std::string_view key, std::string_view name, std::string value) {
  std::string keyUtf8 = SjisToUtf8(key);
  std::string nameUtf8 = SjisToUtf8(name);
  if (keyUtf8.empty() || HasLineBreak(keyUtf8) || nameUtf8.empty() || HasLineBreak(nameUtf8) ||
      nameUtf8.find('=') != std::string::npos || nameUtf8[0] == '[') {
    reg.lastError = "registry: cannot store the value name \"" + nameUtf8 + "\"";
    return false;
  }
  for (char& c : value) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  if (!SetValue(reg, keyUtf8, nameUtf8, value) || reg.file.empty()) return true;
  return SaveMerged(reg, keyUtf8, nameUtf8, value);
}

}  // namespace

fs::path DefaultRegistryPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path base;
  if (config && config[0] == '/') {
    base = config;
  } else {
    const char* home = std::getenv("HOME");
    base = fs::path(home && home[0] ? home : ".") / ".config";
  }
  return base / "vesk" / "registry.ini";
}

bool OpenRegistry(Registry& reg, const fs::path& file, std::string& error) {
  reg.file = file;
  if (!ReadRegistryFile(reg, file, error)) {
    // Writes stay in memory: replacing a file we could not read would lose what it holds.
    reg.file.clear();
    return false;
  }
  reg.opened = true;
  return true;
}

void ParseRegistry(Registry& reg, std::string_view text) {
  reg.sections.clear();
  RegistrySection* current = nullptr;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
      current = &SectionFor(reg, line.substr(1, line.size() - 2));
      continue;
    }
    if (!current) current = &SectionFor(reg, "");
    size_t eq = line.find('=');
    std::string_view name = eq == std::string_view::npos ? std::string_view() : line.substr(0, eq);
    if (current->name.empty() || name.empty() || FindValue(*current, name)) {
      current->values.push_back(RegistryValue{std::string(), std::string(line)});
    } else {
      current->values.push_back(RegistryValue{std::string(name), std::string(line.substr(eq + 1))});
    }
  }
}

// Sections are separated by one blank line unless the file already has one there; the lines
// before the first section are written as they were.
std::string FormatRegistry(const Registry& reg) {
  std::string text;
  bool afterSection = false;
  for (const RegistrySection& s : reg.sections) {
    if (!s.name.empty()) {
      if (afterSection && !text.ends_with("\n\n")) text += '\n';
      afterSection = true;
      text += '[' + s.name + "]\n";
    }
    for (const RegistryValue& v : s.values) {
      text += v.name.empty() ? v.value : v.name + '=' + v.value;
      text += '\n';
    }
  }
  return text;
}

int ReadRegistryInt(const Registry& reg, std::string_view key, std::string_view name, int def) {
  const std::string* stored = LookUp(reg, key, name);
  int value = 0;
  if (!stored || !ParseDecimal(*stored, value)) return def;
  return value;
}

std::string ReadRegistryText(const Registry& reg, std::string_view key, std::string_view name,
                             std::string_view def) {
  const std::string* stored = LookUp(reg, key, name);
  if (!stored) return std::string(def);
  return Utf8ToSjis(*stored);
}

bool WriteRegistryInt(Registry& reg, std::string_view key, std::string_view name, int value) {
  return Store(reg, key, name, std::to_string(value));
}

bool WriteRegistryText(Registry& reg, std::string_view key, std::string_view name,
                       std::string_view value) {
  return Store(reg, key, name, SjisToUtf8(value));
}

}  // namespace vesk
