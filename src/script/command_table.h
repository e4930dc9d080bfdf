// The command table: every command name a script line may start with, in the order names are
// matched, with the opcode it compiles to and the function that encodes its arguments.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

struct CompileState;

// What an encoder sees of a command line.
struct CommandArgs {
  CompileState& st;
  std::string text;  // the argument text: blanks deleted, upper-cased
  std::string kept;  // the same with letter case kept (WEB)
  std::string raw;   // what followed the name, blanks kept (IF's inline command)
  size_t opcodePos;  // where the opcode byte was written
};

struct CommandEntry {
  std::string_view name;  // a final blank is part of the name: the command needs one after it
  uint8_t opcode;
  void (*encode)(CommandArgs&);  // nullptr: never compiled from the table (CJMP, EOC)
};

// All entries, the final "EOC" included.
std::span<const CommandEntry> CommandTable();

// The first entry, in table order, whose name is a prefix of `commandText` (upper-cased), or
// nullptr when only the end of the table is reached.
const CommandEntry* FindCommand(std::string_view commandText);

}  // namespace vesk
