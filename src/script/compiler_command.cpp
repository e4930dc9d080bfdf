// Command lines: matching the command name in the table and encoding its arguments.
#include "script/command_table.h"
#include "script/compiler_messages.h"
#include "script/compiler_state.h"
#include "script/compiler_text.h"

namespace vesk {

void EncodeCommand(CompileState& st, std::string_view body) {
  const std::string line(CutComments(DeleteByte(body, '\t')));
  const std::string command = UpperShiftJis(line);
  const CommandEntry* entry = FindCommand(command);
  // A choice construct is compiled by the line pass; met here (after IF) it has no meaning.
  if (entry == nullptr || entry->encode == nullptr || !ChoiceConstructWord(command).empty()) {
    Report(st, kMsgSyntax + command);
    EmitByte(st, 14);
    EmitWord(st, AppendString(st, line));
    return;
  }
  const std::string rest = line.substr(entry->name.size());
  const std::string kept = DeleteByte(rest, ' ');
  CommandArgs args{st, UpperShiftJis(kept), kept, rest, st.out.code.size()};
  EmitByte(st, entry->opcode);
  entry->encode(args);
}

}  // namespace vesk
