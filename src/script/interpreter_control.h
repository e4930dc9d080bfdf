// Small operations on the interpreter's control state shared by the command groups.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

struct Engine;
struct ChoiceList;

// Changes the block level and its mirror S801.
void SetBlockLevel(Engine& e, int level);

// The choice list of the current block level, nullptr outside levels 1-10.
ChoiceList* CurrentChoiceList(Engine& e);

// Position of a label in a slot's label list, -1 when it is not there.
int FindSlotLabel(Engine& e, int slot, std::string_view label);

// "ラベル:" + label, through ReportScriptError.
void ReportMissingLabel(Engine& e, std::string_view label);

}  // namespace vesk
