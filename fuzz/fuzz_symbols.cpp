// Arbitrary bytes as the lines of an emotion-symbol definition: compiled, run for a while, drawn
// with every turn the program reaches and completed; nothing may read or write outside the
// program, the tables or the pictures.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine.h"
#include "fuzz_lines.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  static Engine e;  // large: built once, every run ends all slots again
  e.reports.quiet = true;
  e.reports.lines.clear();
  ResizeBackBuffer(e.platform, 64, 48);
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  const int slot = size > 0 ? data[0] % kSymbolSlots : 0;
  StartSymbolDefinition(e, slot, "FUZZ", lines);
  // No game is open, so no picture loads: every frame gets a small one to draw.
  for (SymbolFrame& f : e.symbols.slots[static_cast<size_t>(slot)].frames) {
    f.pixels = CreatePixels(e.platform, 6, 4);
    f.width = 6;
    f.height = 4;
    f.image = ImageFromPixels(e.platform, f.pixels);
  }
  for (int frame = 0; frame < 60; ++frame) {
    e.sys.framesBehind = frame % 3;
    UpdateSymbols(e);
    DrawSymbols(e, 0);
    DrawSymbols(e, 1);
  }
  CompleteSymbols(e);
  EndSymbol(e, -1);
  return 0;
}
