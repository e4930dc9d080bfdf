#include "devtools/script_resume.h"

#include <algorithm>

namespace vesk {
namespace {

// Opcodes a message is made of.
constexpr uint8_t kOpNop = 0, kOpText = 1, kOpClickWait = 4, kOpPageWait = 5, kOpPlayerName = 12,
                  kOpSpeaker = 13, kOpClick = 83;

struct Record {
  uint32_t start = 0;
  int line = 0;
  uint8_t opcode = 0;
};

// The records of compiled code in order, up to the first that does not fit.
std::vector<Record> Records(const std::vector<uint8_t>& code) {
  std::vector<Record> out;
  uint32_t at = 0;
  while (code.size() >= 4 && at <= code.size() - 4) {
    const uint32_t length = code[at + 2];
    if (length == 0 || at + 3 + length > code.size()) break;
    out.push_back({at, code[at] | (code[at + 1] << 8), code[at + 3]});
    at += 3 + length;
  }
  return out;
}

uint32_t EndOf(const std::vector<uint8_t>& code, const std::vector<Record>& records) {
  if (records.empty()) return 0;
  const Record& last = records.back();
  return last.start + 3 + code[last.start + 2];
}

bool IsWait(uint8_t op) {
  return op == kOpNop || op == kOpClickWait || op == kOpPageWait || op == kOpClick;
}

// The first record of the message that ends just before record `last`, or -1.
int MessageStart(const std::vector<Record>& r, int last) {
  int i = last;
  while (i >= 0 && IsWait(r[size_t(i)].opcode)) --i;
  if (i < 0 || r[size_t(i)].opcode != kOpText) return -1;
  // Lines ending in "\" join the next one into the same message: no wait between them.
  while (i > 0 && r[size_t(i - 1)].opcode == kOpText) --i;
  if (i > 0 &&
      (r[size_t(i - 1)].opcode == kOpSpeaker || r[size_t(i - 1)].opcode == kOpPlayerName)) {
    --i;
  }
  return i;
}

// Record i as a line and the records of that line before it.
LinePlace PlaceOf(const std::vector<Record>& r, int i, bool message) {
  LinePlace place{r[size_t(i)].line, 0, message};
  for (int j = i - 1; j >= 0 && r[size_t(j)].line == place.line; --j) ++place.recordsBefore;
  return place;
}

}  // namespace

int MapEditedLine(const std::vector<std::string>& before, const std::vector<std::string>& after,
                  int line) {
  const int nb = int(before.size()), na = int(after.size());
  int prefix = 0;
  while (prefix < nb && prefix < na && before[size_t(prefix)] == after[size_t(prefix)]) ++prefix;
  int suffix = 0;
  while (suffix < nb - prefix && suffix < na - prefix &&
         before[size_t(nb - 1 - suffix)] == after[size_t(na - 1 - suffix)]) {
    ++suffix;
  }
  if (line < prefix) return line;
  if (line >= nb - suffix) return line + (na - nb);
  const int editedLength = na - suffix - prefix;
  return prefix + std::clamp(line - prefix, 0, std::max(editedLength - 1, 0));
}

LinePlace FindLinePlace(const std::vector<uint8_t>& code, uint32_t pc, bool waitingForClick) {
  const std::vector<Record> r = Records(code);
  int next = 0;  // the first record at or after pc
  while (next < int(r.size()) && r[size_t(next)].start < pc) ++next;
  if (waitingForClick) {
    const int first = MessageStart(r, next - 1);
    if (first >= 0) return PlaceOf(r, first, true);
  }
  if (next >= int(r.size())) return {r.empty() ? 0 : r.back().line + 1, 0, false};
  return PlaceOf(r, next, false);
}

uint32_t PositionOfPlace(const std::vector<uint8_t>& code, const LinePlace& place) {
  const std::vector<Record> r = Records(code);
  size_t i = 0;
  while (i < r.size() && r[i].line < place.line) ++i;
  for (int k = 0; k < place.recordsBefore && i + 1 < r.size() && r[i + 1].line == r[i].line; ++k) {
    ++i;
  }
  return i < r.size() ? r[i].start : EndOf(code, r);
}

}  // namespace vesk
