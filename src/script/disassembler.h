// Turns a compiled script back into readable text for `vesk disasm`: one line per record with
// its source line, code position, opcode name and decoded arguments, then the string table.
#pragma once

#include <string>

#include "script/compiled_script.h"

namespace vesk {

// UTF-8 text. Source lines are shown counted from 1, positions in hexadecimal. A record whose
// arguments run past its length is shown as far as it goes and marked, never read beyond.
std::string DisassembleScript(const CompiledScript& script);

// The readable form of one compiled expression (bytes up to and including the end byte).
std::string DisassembleExpression(const uint8_t* bytes, size_t size);

}  // namespace vesk
