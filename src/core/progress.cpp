#include "core/progress.h"

#include <unistd.h>

#include <cstdio>

namespace vesk {

Progress StartProgress(std::string label) {
  Progress p;
  p.label = std::move(label);
  p.terminal = isatty(STDERR_FILENO) == 1;
  return p;
}

void ShowProgress(Progress& p, int percent) {
  percent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  if (p.terminal) {
    if (percent == p.shown) return;
    p.shown = percent;
    std::fprintf(stderr, "\r%s %3d%%", p.label.c_str(), percent);
  } else {
    const int tenth = percent / 10;
    if (tenth == p.shown) return;
    p.shown = tenth;
    std::fprintf(stderr, "%s %d%%\n", p.label.c_str(), tenth * 10);
  }
  std::fflush(stderr);
}

void EndProgress(Progress& p) {
  if (p.terminal && p.shown >= 0) std::fputc('\n', stderr);
  p.shown = -1;
}

}  // namespace vesk
