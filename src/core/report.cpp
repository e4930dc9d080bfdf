#include "core/report.h"

#include <cstdio>

#include "core/engine.h"
#include "platform/sjis.h"

namespace vesk {

void Report(Engine& e, std::string_view text) {
  e.reports.lines.emplace_back(text);
  if (!e.reports.quiet) {
    std::fprintf(stderr, "vesk: %s\n", SjisToUtf8(text).c_str());
  }
}

}  // namespace vesk
