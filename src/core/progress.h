// Progress of long work on stderr. On a terminal one line is rewritten in place with carriage
// returns; into a file or a pipe (a build log, a CI run) a plain "LABEL N%" line is written at
// each tenth instead, so the log stays readable and short.
#pragma once

#include <string>

namespace vesk {

struct Progress {
  std::string label;  // "vesk: building the font set"
  bool terminal = false;
  int shown = -1;  // the last percentage (terminal) or tenth (otherwise) written
};

// `label` is printed before each percentage; the destination is tested once, here.
Progress StartProgress(std::string label);

// Shows `percent` (0-100); repeated values print nothing.
void ShowProgress(Progress& p, int percent);

// Ends the line rewritten in place; nothing to do for plain lines.
void EndProgress(Progress& p);

}  // namespace vesk
