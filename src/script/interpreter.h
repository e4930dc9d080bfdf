// The interpreter: runs compiled scripts one record per Step, under the frame loop's time budget,
// and loads scripts into its four slots.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

// Fills the shell's interpreter hooks (step, clearCallStack, loadScript); the start-up sequence
// calls it before loading "_start".
void InstallInterpreter(Engine& e);

// Executes at most one record of `slot` (slot 1 while a CALL2 side script runs). 1: the frame
// loop must not step again in this frame; 0: it may.
int Step(Engine& e, int slot);

// Loads NAME or NAME:LABEL into slot 0. push: a CALL (the caller goes on the call stack);
// otherwise the call stack and the block level are emptied. False after a report.
bool LoadScript(Engine& e, std::string_view text, bool push);

// Reads a compiled script from the containers into `slot` with its program counter at 0.
// Loading slot 0 adds the script trail to the developer log. False after a report.
bool LoadScriptIntoSlot(Engine& e, std::string_view name, int slot);

// Moves slot 0 to a label of the loaded scenario; false (and no move) when it is missing.
bool GoToLabel(Engine& e, std::string_view label);

// Moves slot 0 to the first record whose source line is at least `line` (restoring a save
// after the script was recompiled); past the last record it lands on the end of the code.
void SeekToLine(Engine& e, int line);

void ClearCallStack(Engine& e);

}  // namespace vesk
