// Where a running script continues after its source was edited and recompiled: how the edit
// moved the lines, and which record of the new code stands where the old code was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk {

// The source line `line` of `before` in `after`: lines of the unchanged beginning stay, lines of
// the unchanged end move with it, and a line inside the edited part keeps its distance from the
// part's start (cut to the edited part's new length).
int MapEditedLine(const std::vector<std::string>& before, const std::vector<std::string>& after,
                  int line);

// A place in compiled code by line: the `recordsBefore`-th record after the first record of
// `line` (a line may compile to several records: a command after IF, a click wait inserted
// before the line's own record).
struct LinePlace {
  int line = 0;
  int recordsBefore = 0;
  bool message = false;  // the first line of the message a click wait holds up
};

// Where the script stands at `pc`. `waitingForClick`: the script waits at a click or page wait
// after a message, and the place is the message's first line (its speaker, when it has one),
// so the message is shown again with its new text.
LinePlace FindLinePlace(const std::vector<uint8_t>& code, uint32_t pc, bool waitingForClick);

// The position of `place` in `code` (its line mapped already): the first record whose line is at
// least place.line, then up to place.recordsBefore more records of that same line. Past the last
// record: the end of the code.
uint32_t PositionOfPlace(const std::vector<uint8_t>& code, const LinePlace& place);

}  // namespace vesk
