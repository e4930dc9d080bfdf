// Building a settings file from its text form. Every line is checked against the field table;
// problems are collected as "FILE:LINE: message" so an author sees all of them at once.
#include <algorithm>
#include <cctype>
#include <optional>
#include <unordered_map>

#include "config/config_text.h"
#include "config/settings_fields.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

// Only space and tab count as blanks; a trailing '\r' is cut by BuildSettingsFile.
constexpr std::string_view kBlanks = " \t";

// An empty or all-blank view gives an empty view; "  a b\t" gives "a b".
std::string_view Trim(std::string_view s) {
  size_t start = s.find_first_not_of(kBlanks);
  if (start == std::string_view::npos) return {};
  return s.substr(start, s.find_last_not_of(kBlanks) - start + 1);
}

// A whole token as a decimal or 0x-hexadecimal integer with an optional sign; nothing else may
// follow. More than 12 digits cannot fit any field and is refused before it could overflow.
std::optional<int64_t> ParseInteger(std::string_view token) {
  // The sign is taken before the 0x prefix, so "-0x10" gives -16. "0x-10" fails because '-'
  // becomes digit 99.
  bool negative = !token.empty() && token[0] == '-';
  if (!token.empty() && (token[0] == '-' || token[0] == '+')) token.remove_prefix(1);
  int base = 10;
  if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X')) {
    base = 16;
    token.remove_prefix(2);
  }
  // The 12-digit limit counts only after the sign and prefix are removed; twelve hex digits stay
  // below 2^48. A bare "0x" is too short for the prefix test, stays base 10 and fails on 'x'.
  if (token.empty() || token.size() > 12) return std::nullopt;
  int64_t value = 0;
  for (char c : token) {
    auto u = static_cast<unsigned char>(c);
    // Any non-hex character gets 99, so digit >= base rejects it; in base 10 a hex letter gives 10
    // or more and is rejected too. Example: "1a" in base 10 fails at 'a'.
    int digit = std::isdigit(u) ? c - '0' : std::isxdigit(u) ? std::tolower(u) - 'a' + 10 : 99;
    if (digit >= base) return std::nullopt;
    value = value * base + digit;
  }
  return negative ? -value : value;
}

// The rest of a line after its value: nothing, or a comment.
bool OnlyCommentLeft(std::string_view rest) {
  rest = Trim(rest);
  return rest.empty() || rest[0] == '#';
}

// "<0A 1B ...>" at the start of `value`: two hex digits per byte, blanks between bytes allowed.
bool ParseHexBytes(std::string_view& value, std::vector<uint8_t>& bytes, std::string& error) {
  // The caller has checked that value starts with '<'.
  value.remove_prefix(1);  // '<'
  for (;;) {
    // The min keeps substr in range when only blanks are left: npos turns into size() and the view
    // becomes empty, which then fails the size check.
    value = value.substr(std::min(value.size(), value.find_first_not_of(kBlanks)));
    if (!value.empty() && value[0] == '>') break;
    if (value.size() < 2 || !std::isxdigit(static_cast<unsigned char>(value[0])) ||
        !std::isxdigit(static_cast<unsigned char>(value[1]))) {
      error = "expected hex bytes like <0A FF> ending in '>'";
      return false;
    }
    // The dereference cannot fail because both characters were checked as hex digits; "0A" gives
    // 10.
    bytes.push_back(static_cast<uint8_t>(*ParseInteger("0x" + std::string(value.substr(0, 2)))));
    value.remove_prefix(2);
  }
  value.remove_prefix(1);  // '>'
  return true;
}

// A "quoted" UTF-8 text at the start of `value`, with \" and \\ as the only escapes.
bool ParseQuoted(std::string_view& value, std::string& text, std::string& error) {
  // Starts at 1 because value[0] is the opening quote. On success value is left just past the
  // closing quote, so the caller can check what follows.
  for (size_t i = 1; i < value.size(); ++i) {
    char c = value[i];
    if (c == '"') {
      value.remove_prefix(i + 1);
      return true;
    }
    // The cast matters where char is signed: bytes of 0x80 and up, as in UTF-8, pass while control
    // bytes are refused.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      error = "control character in a text; use <hex bytes> for such a field";
      return false;
    }
    if (c == '\\') {
      if (i + 1 == value.size() || (value[i + 1] != '"' && value[i + 1] != '\\')) {
        error = "unknown escape in a text: only \\\" and \\\\ are allowed";
        return false;
      }
      c = value[++i];
    }
    text += c;
  }
  error = "the text has no closing '\"'";
  return false;
}

// The constructor indexes keys by name and by byte; Line is then called once per line. Errors pile
// up in errors_ and one bad line never stops the lines after it. Bytes no line sets stay zero.
class SettingsBuilder {
 public:
  SettingsBuilder(std::string_view fileName, SettingsBytes& out, std::vector<std::string>& errors)
      : fileName_(fileName), out_(out), errors_(errors), keys_(ExpandSettingsKeys()) {
    named_ = NamedSettingsBytes();
    for (const SettingsKey& k : keys_) {
      byName_.emplace(k.name, &k);
      for (size_t i = 0; i < KeyBytes(*k.field); ++i) {
        // Where fields share bytes, the first key covering a byte names it in messages.
        if (!keyAt_[k.offset + i]) keyAt_[k.offset + i] = &k;
      }
    }
    out_.fill(0);
  }

  void Line(int number, std::string_view line) {
    line_ = number;
    line = Trim(line);
    if (line.empty() || line[0] == '#') return;
    size_t equals = line.find('=');
    // A line with no '=' or an empty key is refused.
    std::string key(Trim(line.substr(0, std::min(equals, line.size()))));
    if (equals == std::string_view::npos || key.empty()) return Error("expected `key = value`");
    // The key is recorded before its value is checked, so a repeat is refused even when the first
    // line's value failed or the two values agree.
    auto [seen, fresh] = seenOn_.emplace(key, number);
    if (!fresh) return Error(key + " is already set on line " + std::to_string(seen->second));
    std::string_view value = Trim(line.substr(equals + 1));
    // Named keys are looked up before the prefix test, so a named key is never treated as unused.
    if (auto found = byName_.find(key); found != byName_.end()) return Named(*found->second, value);
    if (key.starts_with(kUnusedPrefix)) return Unused(key, value);
    Error("unknown key '" + key + "'");
  }

 private:
  void Error(const std::string& message) {
    errors_.push_back(std::string(fileName_) + ":" + std::to_string(line_) + ": " + message);
  }
  bool Fail(const std::string& message) {
    Error(message);
    return false;
  }

  void Named(const SettingsKey& key, std::string_view value) {
    std::vector<uint8_t> bytes;
    bool ok = key.field->kind == FieldKind::Text ? TextBytes(key, value, bytes)
                                                 : NumberBytes(key, value, bytes);
    // A value that fails to parse writes nothing.
    if (ok) Store(key.name, key.offset, bytes);
  }

  bool TextBytes(const SettingsKey& key, std::string_view value, std::vector<uint8_t>& bytes) {
    std::string error, utf8, sjis;
    const size_t width = key.field->size;
    if (value.starts_with('<')) {
      if (!ParseHexBytes(value, bytes, error)) return Fail(error);
    } else if (!value.starts_with('"')) {
      return Fail(key.name + " takes a \"quoted\" text or <hex bytes>");
    } else if (!ParseQuoted(value, utf8, error)) {
      return Fail(error);
    } else if (!Utf8ToSjis(utf8, sjis)) {
      return Fail("the text for " + key.name + " cannot be written in Shift-JIS");
    } else {
      bytes.assign(sjis.begin(), sjis.end());
    }
    // After parsing, value starts just past the '>' or closing quote; only a comment may follow.
    if (!OnlyCommentLeft(value)) return Fail("unexpected text after the value");
    if (bytes.size() > width) {
      return Fail("the text for " + key.name + " takes " + std::to_string(bytes.size()) +
                  " bytes in Shift-JIS; the field holds " + std::to_string(width));
    }
    // A shorter text is padded with zeros: 3 bytes in an 8-byte field gives 3 bytes and 5 zeros.
    bytes.resize(width, 0);
    return true;
  }

  bool NumberBytes(const SettingsKey& key, std::string_view value, std::vector<uint8_t>& bytes) {
    const SettingsField& f = *key.field;
    // Anything from the first '#' on is a comment, since number values hold no quotes.
    std::string_view numbers = Trim(value.substr(0, value.find('#')));
    std::vector<std::string_view> tokens;
    // An empty value still gives one empty token, which then fails as a number; "1,,2" gives three
    // tokens with an empty middle one.
    for (size_t start = 0;;) {
      size_t comma = numbers.find(',', start);
      tokens.push_back(Trim(numbers.substr(start, comma - start)));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (tokens.size() != f.size) {
      return Fail(key.name + " takes " + std::to_string(f.size) + " number" +
                  (f.size > 1 ? "s" : "") + " separated by commas, found " +
                  std::to_string(tokens.size()));
    }
    // Number i is written at i * ValueBytes(f.kind) into KeyBytes(f) zeroed bytes.
    bytes.assign(KeyBytes(f), 0);
    for (size_t i = 0; i < tokens.size(); ++i) {
      std::optional<int64_t> n = ParseInteger(tokens[i]);
      std::string token(tokens[i]);
      if (!n) return Fail("expected a number for " + key.name + ", found '" + token + "'");
      if (*n < FieldMin(f.kind) || *n > FieldMax(f.kind)) {
        return Fail(key.name + " = " + token + " is out of range (" + KeyStorageText(f) + ": " +
                    std::to_string(FieldMin(f.kind)) + " to " + std::to_string(FieldMax(f.kind)) +
                    ")");
      }
      PutFieldValue(bytes.data() + i * ValueBytes(f.kind), f.kind, *n);
    }
    return true;
  }

  void Unused(const std::string& key, std::string_view value) {
    // The offset after the prefix may be decimal or 0x hexadecimal, like any other number.
    std::optional<int64_t> at = ParseInteger(key.substr(kUnusedPrefix.size()));
    const std::string notUnnamed = "unknown key '" + key + "': not the offset of an unnamed byte";
    if (!at || *at < 0 || *at >= static_cast<int64_t>(kEngineSettingsSize)) {
      return Error(notUnnamed);
    }
    // Bytes flagged by NamedSettingsBytes are refused; keyAt_ supplies the field's name for the
    // message.
    if (named_[*at]) return Error(notUnnamed + " (that byte belongs to " + keyAt_[*at]->name + ")");
    std::vector<uint8_t> bytes;
    std::string error;
    if (!value.starts_with('<')) return Error(key + " takes <hex bytes>");
    if (!ParseHexBytes(value, bytes, error)) return Error(error);
    if (!OnlyCommentLeft(value)) return Error("unexpected text after the value");
    // Every byte of the run is checked before Store writes any of them.
    for (size_t i = 0; i < bytes.size(); ++i) {
      size_t byte = static_cast<size_t>(*at) + i;
      if (byte >= kEngineSettingsSize) return Error(key + " runs past the end of the file");
      if (named_[byte]) {
        return Error(key + " runs into " + keyAt_[byte]->name + " at byte " + std::to_string(byte));
      }
    }
    Store(key, static_cast<size_t>(*at), bytes);
  }

  // Writes `bytes` at `at` unless a byte is already set by another line to something else (only
  // possible where two fields share bytes).
  void Store(const std::string& key, size_t at, const std::vector<uint8_t>& bytes) {
    // All bytes are checked before any is written, so a conflict leaves out_ unchanged. Line
    // numbers start at 1, so 0 marks a byte no line has set. Example: two fields share byte 5; a
    // later line setting it to the same value is accepted, a different one is refused.
    for (size_t i = 0; i < bytes.size(); ++i) {
      int other = ownerLine_[at + i];
      if (other != 0 && out_[at + i] != bytes[i]) {
        return Error(key + " sets byte " + std::to_string(at + i) + " differently from line " +
                     std::to_string(other) + "; the two fields share it and must agree");
      }
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
      out_[at + i] = bytes[i];
      ownerLine_[at + i] = line_;
    }
  }

  // A view of the caller's name, which must outlive the builder.
  std::string_view fileName_;
  SettingsBytes& out_;
  std::vector<std::string>& errors_;
  const std::vector<SettingsKey> keys_;
  std::unordered_map<std::string, const SettingsKey*> byName_;
  // Null where no key covers the byte.
  std::array<const SettingsKey*, kEngineSettingsSize> keyAt_{};
  std::array<bool, kEngineSettingsSize> named_{};
  std::array<int, kEngineSettingsSize> ownerLine_{};
  std::unordered_map<std::string, int> seenOn_;
  int line_ = 0;
};

}  // namespace

// Errors are appended and never cleared; the result is true only when this file added none.
bool BuildSettingsFile(std::string_view text, std::string_view fileName, SettingsBytes& out,
                       std::vector<std::string>& errors) {
  const size_t errorsBefore = errors.size();
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a UTF-8 byte order mark
  SettingsBuilder builder(fileName, out, errors);
  int number = 0;
  // number == 0 makes empty text still run one (empty) line. A final '\n' adds no extra line:
  // "a=1\n" is one line.
  while (!text.empty() || number == 0) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Lines ending in CRLF lose their '\r' here.
    if (line.ends_with('\r')) line.remove_suffix(1);
    builder.Line(++number, line);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return errors.size() == errorsBefore;
}

}  // namespace vesk
