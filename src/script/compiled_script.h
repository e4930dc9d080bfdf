// The compiled script file: a 16-byte header, the code area of records, the label positions,
// the string table and the label names. The compiler writes it, the interpreter and `vesk
// disasm` read it; the reader checks every count and offset against the bytes it is given.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vesk {

inline constexpr size_t kCompiledHeaderSize = 16;
inline constexpr size_t kCodeLimit = 60000;     // the interpreter's code buffer
inline constexpr size_t kLabelLimit = 256;      // entries of a slot's label-position array
inline constexpr size_t kStringLimit = 0xFFFF;  // index 0xFFFF means "no string"
inline constexpr uint16_t kNoString = 0xFFFF;

struct CompiledScript {
  std::vector<uint8_t> code;  // the records followed by one 0 byte
  std::vector<uint16_t> labelPositions;
  std::vector<std::string> strings;
  std::vector<std::string> labelNames;
  uint16_t sourceLineCount = 0;  // lines of the source file as stored on disk
};

// The whole file. The caller keeps the counts within the limits above (the compiler does).
std::vector<uint8_t> WriteCompiledScript(const CompiledScript& script);

// Parses a file. False with a message when anything (code, positions, a string, a name) would
// lie outside `bytes`, the code area is larger than kCodeLimit, there are more than kLabelLimit
// labels, or a label position is outside the code area. Offsets 0, 12 and 14 are not needed to
// load the script; the line count at 12 is still returned.
bool ReadCompiledScript(std::span<const uint8_t> bytes, CompiledScript& out, std::string& error);

}  // namespace vesk
