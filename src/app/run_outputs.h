// What a finished run leaves for tests and smoke runs: the variables and the state dump.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

struct Engine;

// Prints the --dump-vars lines and writes the --dump-state file; false after an error.
bool WriteRunOutputs(Engine& e);

// "V1-V3,S800" -> "V1=..\nV2=..\nV3=..\nS800=..\n"; false with a message on a bad list.
bool FormatVariableDump(Engine& e, std::string_view list, std::string& out, std::string& error);

std::string FormatStateJson(const Engine& e);

}  // namespace vesk
