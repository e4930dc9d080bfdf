// Helpers for the compiler tests: compile lines in memory and split the code into records.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "script/compiler.h"

namespace vesk::test {

struct Record {
  int line = 0;
  std::vector<uint8_t> body;  // opcode and arguments
  bool operator==(const Record&) const = default;
};

inline void PrintTo(const Record& r, std::ostream* os) {
  *os << "line " << r.line << ":";
  for (uint8_t b : r.body) *os << " " << int{b};
}

// The records of a code area; the final 0 byte is not a record.
inline std::vector<Record> SplitRecords(const std::vector<uint8_t>& code) {
  std::vector<Record> out;
  size_t pos = 0;
  while (pos + 3 <= code.size() - 1) {
    const int line = code[pos] | (code[pos + 1] << 8);
    const size_t len = code[pos + 2];
    out.push_back(
        {line, std::vector<uint8_t>(code.begin() + pos + 3,
                                    code.begin() + std::min(code.size(), pos + 3 + len))});
    pos += 3 + len;
  }
  return out;
}

struct Compiled {
  CompiledScript script;
  CompileReport report;
  std::vector<Record> records;
  std::vector<std::string> Messages() const {
    std::vector<std::string> m;
    for (const auto& x : report.messages) m.push_back(x.text);
    return m;
  }
};

inline Compiled CompileText(std::vector<std::string> lines, CompileSettings settings = {},
                            std::vector<DefinePair> globals = {}) {
  Compiled c;
  CompileLines(settings, globals, std::move(lines), c.script, c.report);
  if (!c.script.code.empty()) c.records = SplitRecords(c.script.code);
  return c;
}

// A Shift-JIS text written in the test as UTF-8.
inline std::string Sjis(const std::string& utf8) {
  return Utf8ToSjis(utf8);
}

}  // namespace vesk::test
