// The interpreter: runs compiled scripts one record per Step, under the frame loop's time budget,
// and loads scripts into its four slots.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "script/compiled_script.h"

namespace vesk {

struct Engine;

// Executes at most one record of `slot` (slot 1 while a CALL2 side script runs). 1: the frame
// loop must not step again in this frame; 0: it may.
int Step(Engine& e, int slot);

// Loads NAME or NAME:LABEL into slot 0. push: a CALL (the caller goes on the call stack);
// otherwise the call stack and the block level are emptied. False after a report.
bool LoadScript(Engine& e, std::string_view text, bool push);

// Reads a compiled script from the containers into `slot` with its program counter at 0.
// Loading slot 0 adds the script trail to the developer log. False after a report.
bool LoadScriptIntoSlot(Engine& e, std::string_view name, int slot);

// The string table of the compiled script `name`, read without touching any slot: data scripts
// ("_MAP", "_sprset", ...) can be read while a CALL2 side script runs in slot 1. False after a
// report.
bool ReadScriptStrings(Engine& e, std::string_view name, std::vector<std::string>& strings);

// Puts an already read compiled script into `slot` with its program counter at 0 (what
// LoadScriptIntoSlot does after reading the containers, without the script trail).
void FillScriptSlot(Engine& e, int slot, CompiledScript&& script, std::string_view name,
                    int32_t readFlagBase);

// Moves slot 0 to a label of the loaded scenario; false (and no move) when it is missing.
bool GoToLabel(Engine& e, std::string_view label);

// Moves slot 0 to the first record whose source line is at least `line` (restoring a save
// after the script was recompiled); past the last record it lands on the end of the code.
void SeekToLine(Engine& e, int line);

void ClearCallStack(Engine& e);

}  // namespace vesk
