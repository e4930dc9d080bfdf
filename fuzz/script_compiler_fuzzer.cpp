// Arbitrary bytes as a script source: the compiler must never crash or overrun, whatever it
// writes must read back through the bounds-checked reader, and the disassembler must cope with
// both what the compiler wrote and with the raw bytes taken as a compiled file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "script/compiled_script.h"
#include "script/compiler.h"
#include "script/compiler_source.h"
#include "script/disassembler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  if (size == 0) return 0;
  // The first byte picks the two settings, so every mode is reached.
  CompileSettings settings{data[0] % 3, (data[0] / 3) % 3};
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::vector<DefinePair> globals = {{"#A", "@SELECT"}, {"#B", "{"}};

  CompiledScript script;
  CompileReport report;
  CompileLines(settings, globals, SplitLines(text), script, report);
  if (script.code.size() > kCodeLimit + 255 * 4) __builtin_trap();
  if (!report.refused) {
    const std::vector<uint8_t> file = WriteCompiledScript(script);
    CompiledScript back;
    std::string error;
    if (!ReadCompiledScript(file, back, error)) __builtin_trap();
    DisassembleScript(back);
  }

  CompiledScript raw;
  std::string error;
  if (ReadCompiledScript({data, size}, raw, error)) DisassembleScript(raw);
  return 0;
}
