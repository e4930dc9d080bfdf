// Writing the text form of a settings file. Every named field is written, zero or not, so the
// text shows an author everything a game can set; unnamed bytes only where they are not zero.
#include <cstdio>
#include <cstring>
#include <optional>

#include "config/config_text.h"
#include "config/settings_fields.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

constexpr size_t kCommentWidth = 98;

constexpr std::string_view kHeader =
    "# vesk engine settings, the text form of _CONFIG.VSK.\n"
    "# `vesk config build THIS_FILE -o _CONFIG.VSK` makes the 4096-byte file again.\n"
    "# One `key = value` per line; '#' starts a comment. A key left out stores zeros.\n"
    "# Texts are \"quoted\" UTF-8 (write \\\" and \\\\ inside); <hex bytes> keeps bytes exactly.\n"
    "# Numbers are decimal (0x hexadecimal also works); a point or a rectangle takes 2 or 4\n"
    "# numbers separated by commas. [OFFSET: TYPE] after a comment says where a field lives.\n";

// `text` as "# " comment lines of at most kCommentWidth columns, broken between words.
void AppendComment(std::string_view text, std::string& out) {
  while (!text.empty()) {
    size_t take = text.size();
    if (take + 2 > kCommentWidth) {
      take = text.rfind(' ', kCommentWidth - 2);
      if (take == std::string_view::npos || take == 0) take = kCommentWidth - 2;
    }
    out += "# ";
    out += text.substr(0, take);
    out += '\n';
    text.remove_prefix(take);
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  }
}

std::string HexBytes(const uint8_t* bytes, size_t size) {
  while (size > 0 && bytes[size - 1] == 0) --size;  // building fills the rest with zeros
  std::string out = "<";
  char hex[4];
  for (size_t i = 0; i < size; ++i) {
    std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", bytes[i]);
    out += hex;
  }
  return out + ">";
}

// The field as a quoted UTF-8 text, when building that text gives back exactly the same bytes:
// no bytes after the terminating NUL, no control characters, a clean Shift-JIS round trip.
std::optional<std::string> QuotedText(const uint8_t* bytes, size_t width) {
  const char* chars = reinterpret_cast<const char*>(bytes);
  size_t length = strnlen(chars, width);
  for (size_t i = length; i < width; ++i) {
    if (bytes[i] != 0) return std::nullopt;
  }
  for (size_t i = 0; i < length; ++i) {
    if (bytes[i] < 0x20 || bytes[i] == 0x7F) return std::nullopt;
  }
  std::string_view sjis(chars, length);
  std::string utf8, back;
  if (!SjisToUtf8(sjis, utf8) || !Utf8ToSjis(utf8, back) || back != sjis) return std::nullopt;
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

std::string NumberText(int64_t value, FieldKind kind) {
  char text[24];
  if (kind == FieldKind::Colour) {
    std::snprintf(text, sizeof text, value > 0xFFFFFF ? "0x%08llX" : "0x%06llX",
                  static_cast<unsigned long long>(value));
  } else {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  }
  return text;
}

std::string ValueText(const SettingsField& f, const uint8_t* at) {
  if (f.kind == FieldKind::Text) {
    return QuotedText(at, f.size).value_or(HexBytes(at, f.size));
  }
  std::string out;
  for (size_t i = 0; i < f.size; ++i) {
    if (i > 0) out += ", ";
    out += NumberText(GetFieldValue(at + i * ValueBytes(f.kind), f.kind), f.kind);
  }
  return out;
}

std::string WhereText(const SettingsField& f) {
  std::string where = "[" + std::to_string(f.offset);
  if (f.repeat > 1) where += ", every " + std::to_string(f.stride);
  return where + ": " + KeyStorageText(f) + "]";
}

void AppendField(const SettingsField& f, std::span<const uint8_t, kEngineSettingsSize> bytes,
                 std::string& out) {
  out += '\n';
  AppendComment(std::string(f.comment) + " " + WhereText(f), out);
  for (int i = 0; i < f.repeat; ++i) {
    out += KeyName(f, i) + " = " + ValueText(f, bytes.data() + KeyOffset(f, i)) + "\n";
  }
}

// Unnamed bytes in chunks of kUnusedChunk counted from the start of each unnamed run, so a
// chunk never crosses into a named field.
void AppendUnused(std::span<const uint8_t, kEngineSettingsSize> bytes, std::string& out) {
  const auto named = NamedSettingsBytes();
  std::string lines;
  size_t at = 0;
  while (at < kEngineSettingsSize) {
    if (named[at]) {
      ++at;
      continue;
    }
    size_t runEnd = at;
    while (runEnd < kEngineSettingsSize && !named[runEnd]) ++runEnd;
    for (size_t chunk = at; chunk < runEnd; chunk += kUnusedChunk) {
      size_t size = std::min(kUnusedChunk, runEnd - chunk);
      std::string hex = HexBytes(bytes.data() + chunk, size);
      if (hex != "<>")
        lines += std::string(kUnusedPrefix) + std::to_string(chunk) + " = " + hex + "\n";
    }
    at = runEnd;
  }
  if (lines.empty()) return;
  out += "\n# ==== Bytes no field names ====\n";
  AppendComment(
      "The engine does not read these; they are kept so the file comes back byte for byte. "
      "unused.OFFSET holds up to 32 bytes from OFFSET on.",
      out);
  out += lines;
}

}  // namespace

std::string DumpSettingsText(std::span<const uint8_t, kEngineSettingsSize> bytes) {
  std::string out(kHeader);
  for (const SettingsField& f : SettingsFieldTable()) {
    if (f.kind == FieldKind::Group) {
      out += "\n\n";
      AppendComment("==== " + std::string(f.comment) + " ====", out);
    } else {
      AppendField(f, bytes, out);
    }
  }
  AppendUnused(bytes, out);
  return out;
}

}  // namespace vesk
