/*
 * Parses the command line of the disasm subcommand, reads one compiled script file whole, decodes
 * it with ReadCompiledScript and prints the text that DisassembleScript makes of it to standard
 * output. The exit status is 0 for help or success, 2 for a usage error and 1 when the file cannot
 * be read or decoded.
 */
#include "tools/disasm.h"

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "script/compiled_script.h"
#include "script/disassembler.h"

namespace vesk {

int RunDisasmTool(int argc, char** argv) {
  std::string file;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf(
          "usage: vesk disasm FILE.CMP\n"
          "Prints every record of a compiled script: its source line (from 1), its position in\n"
          "the code area, the opcode's name and its decoded arguments; labels stand on lines of\n"
          "their own before the record they point at, and the string table follows.\n");
      return 0;
    }
    // Only one file is taken: a second plain word, or any other word starting with '-', is a usage
    // error. Help wins only if it comes before such a word.
    if (!file.empty() || arg.starts_with('-')) {
      std::fprintf(stderr, "vesk: disasm: unexpected argument %s\n", arg.c_str());
      return 2;
    }
    file = arg;
  }
  if (file.empty()) {
    std::fprintf(stderr, "vesk: disasm: no file given (see vesk disasm --help)\n");
    return 2;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    std::fprintf(stderr, "vesk: cannot read %s\n", file.c_str());
    return 1;
  }
  CompiledScript script;
  std::string error;
  if (!ReadCompiledScript(bytes, script, error)) {
    std::fprintf(stderr, "vesk: %s: %s\n", file.c_str(), error.c_str());
    return 1;
  }
  std::fputs(DisassembleScript(script).c_str(), stdout);
  return 0;
}

}  // namespace vesk
