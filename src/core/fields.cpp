#include "core/fields.h"

#include <filesystem>
#include <optional>

#include "platform/files.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

constexpr std::string_view kEndMarker = "_EOL_";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsSeparator(char c) {
  return c == ',' || c == ':';
}
constexpr std::string_view kPathSeparators = "/\\";

// Field n of the line, or nothing when the line is empty or has fewer than n separators.
std::optional<std::string_view> FindField(std::string_view line, int n) {
  if (line.empty() || n < 0) return std::nullopt;
  size_t start = 0;
  while (start < line.size() && IsBlank(line[start])) ++start;
  for (int i = 0; i < n; ++i) {
    while (start < line.size() && !IsSeparator(line[start])) ++start;
    if (start == line.size()) return std::nullopt;
    ++start;
  }
  size_t end = start;
  while (end < line.size() && !IsSeparator(line[end])) ++end;
  return line.substr(start, end - start);
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The stored spelling of `name` inside `dir`, or nothing when it is not there.
std::optional<std::string> StoredName(const std::string& dir, std::string_view name) {
  if (name == "." || name == "..") return std::string(name);
  auto found = ResolveGamePath(std::filesystem::path(dir.empty() ? "/" : dir), name);
  if (!found) return std::nullopt;
  return found->filename().string();
}

std::string LongPathOf(std::string_view path) {
  if (path.empty()) return std::string();
  if (path.size() == 2 && path[1] == ':') return ToUpperAscii(path);
  const size_t cut = FindLastShiftJisOf(path, kPathSeparators);
  std::string_view name = cut == std::string_view::npos ? path : path.substr(cut + 1);
  std::string dir;
  if (cut != std::string_view::npos) dir = LongPathOf(path.substr(0, cut));
  std::string lookIn = cut == std::string_view::npos ? std::string(".") : dir;
  auto stored = StoredName(lookIn, name);
  if (!stored) return std::string(path);
  if (cut == std::string_view::npos) return *stored;
  return dir + "/" + *stored;
}

}  // namespace

std::string FieldText(std::string_view line, int n) {
  auto field = FindField(line, n);
  return field ? std::string(*field) : std::string();
}

std::string FieldTextOrEnd(std::string_view line, int n) {
  auto field = FindField(line, n);
  return field ? std::string(*field) : std::string(kEndMarker);
}

int32_t FieldNumber(std::string_view line, int n) {
  auto field = FindField(line, n);
  return field ? ParseNumber(*field) : 0;
}

int32_t ParseNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = i < text.size() && text[i] == '-';
  if (negative) ++i;
  bool hex = i < text.size() && text[i] == '$';
  if (hex) ++i;
  uint32_t base = hex ? 16 : 10;
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int digit = HexDigitValue(text[i]);
    if (digit < 0 || static_cast<uint32_t>(digit) >= base) break;
    value = value * base + static_cast<uint32_t>(digit);
  }
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

std::string LongPathName(std::string_view path) {
  if (path.empty()) return std::string();
  const bool separatorAtEnd = EndsWithSingleByte(path, '/') || EndsWithSingleByte(path, '\\');
  const char trailing = path.size() > 1 && separatorAtEnd ? path.back() : '\0';
  if (trailing) path.remove_suffix(1);
  std::string result = LongPathOf(path);
  if (trailing) result.push_back(trailing);
  return result;
}

}  // namespace vesk
