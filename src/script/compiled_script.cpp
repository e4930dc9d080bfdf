/*
 * Writes and reads the compiled script layout, with every number stored low byte first. The header
 * holds the body size, code size, string count, label count, source line count and a zero word.
 * The body holds the code bytes, one 16-bit position per label, then the strings and label names,
 * each ended by a NUL byte. The reader rebuilds a CompiledScript and checks each length against
 * the given bytes before reading.
 */
#include "script/compiled_script.h"

namespace vesk {
namespace {

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  // Low byte first, so 0x1234 is written as 0x34 then 0x12.
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutString(std::vector<uint8_t>& out, const std::string& s) {
  out.insert(out.end(), s.begin(), s.end());
  out.push_back(0);
}

uint32_t GetU16(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8);
}

uint32_t GetU32(std::span<const uint8_t> b, size_t at) {
  return GetU16(b, at) | (GetU16(b, at + 2) << 16);
}

// Reads `count` NUL-terminated strings starting at `pos`; false when one runs off the end.
bool ReadStrings(std::span<const uint8_t> b, size_t& pos, size_t count,
                 std::vector<std::string>& out) {
  out.clear();
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    size_t end = pos;
    while (end < b.size() && b[end] != 0) ++end;
    // A string with no terminating NUL before the end of the bytes fails the whole read.
    if (end == b.size()) return false;
    out.emplace_back(reinterpret_cast<const char*>(b.data() + pos), end - pos);
    pos = end + 1;
  }
  return true;
}

}  // namespace

std::vector<uint8_t> WriteCompiledScript(const CompiledScript& s) {
  std::vector<uint8_t> body;
  body.insert(body.end(), s.code.begin(), s.code.end());
  for (uint16_t p : s.labelPositions) PutU16(body, p);
  for (const auto& str : s.strings) PutString(body, str);
  for (const auto& name : s.labelNames) PutString(body, name);

  std::vector<uint8_t> out;
  out.reserve(kCompiledHeaderSize + body.size());
  PutU32(out, static_cast<uint32_t>(body.size()));
  PutU32(out, static_cast<uint32_t>(s.code.size()));
  PutU16(out, static_cast<uint32_t>(s.strings.size()));
  PutU16(out, static_cast<uint32_t>(s.labelNames.size()));
  PutU16(out, s.sourceLineCount);
  // The word at offset 14 is always written as 0.
  PutU16(out, 0);
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

bool ReadCompiledScript(std::span<const uint8_t> b, CompiledScript& out, std::string& error) {
  if (b.size() < kCompiledHeaderSize) {
    error = "compiled script shorter than its 16-byte header";
    return false;
  }
  // The body size at offset 0 is never read; the code size and counts are checked against b
  // itself.
  const size_t codeSize = GetU32(b, 4);
  const size_t stringCount = GetU16(b, 8);
  const size_t labelCount = GetU16(b, 10);
  out.sourceLineCount = static_cast<uint16_t>(GetU16(b, 12));
  if (codeSize > kCodeLimit) {
    error = "code area of " + std::to_string(codeSize) + " bytes is over the 60000-byte limit";
    return false;
  }
  if (labelCount > kLabelLimit) {
    error = std::to_string(labelCount) + " labels, more than 256";
    return false;
  }
  size_t pos = kCompiledHeaderSize;
  // b holds at least the 16-byte header here, so b.size() - pos cannot wrap.
  if (b.size() - pos < codeSize + 2 * labelCount) {
    error = "code area or label positions run past the end of the file";
    return false;
  }
  out.code.assign(b.begin() + pos, b.begin() + pos + codeSize);
  pos += codeSize;
  out.labelPositions.clear();
  for (size_t i = 0; i < labelCount; ++i, pos += 2) {
    const auto p = static_cast<uint16_t>(GetU16(b, pos));
    // A position must lie inside the code area, so with a 10-byte code area a position of 10 is
    // refused.
    if (p >= codeSize) {
      error = "label position " + std::to_string(p) + " outside the code area";
      return false;
    }
    out.labelPositions.push_back(p);
  }
  // Strings come before label names, the same order the writer uses. There are as many names as
  // positions.
  if (!ReadStrings(b, pos, stringCount, out.strings) ||
      !ReadStrings(b, pos, labelCount, out.labelNames)) {
    error = "string table or label names run past the end of the file";
    return false;
  }
  return true;
}

}  // namespace vesk
