// The choice constructs at run time: SELECT, CLICKMAP, SWITCH and CJMP build the option list of
// their block level, then either jump straight to an option or hand over to the choice screen.
#include <string>
#include <vector>

#include "choice/choice.h"
#include "commands/command_handlers.h"
#include "core/engine.h"
#include "saves/saves.h"
#include "script/compiled_script.h"
#include "script/interpreter_control.h"
#include "script/record_reader.h"
#include "script/report_script_error.h"
#include "script/variable_names.h"
#include "script/variables.h"
#include "window/message_window.h"

namespace vesk {
namespace {

enum class Construct { kSelect, kClickMap, kSwitch, kJump };

struct Header {
  std::vector<uint16_t> options;
  uint16_t end = 0;
};

Header ReadPositions(Engine& e, StepContext& ctx) {
  Header h;
  const int count = ctx.U8();
  for (int i = 0; i < count; ++i) h.options.push_back(ctx.U16());
  h.end = ctx.U16();
  if (count > kChoiceOptionLimit) {
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "choice with " + std::to_string(count) + " options; only 30 are kept");
    h.options.resize(kChoiceOptionLimit);
  }
  return h;
}

bool IsCancel(std::string_view text) {
  if (text.size() != 6) return false;
  for (size_t i = 0; i < 6; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c != "CANCEL"[i]) return false;
  }
  return true;
}

// Reads one option record: its text and, through its condition, whether it is enabled.
ChoiceList::Option ReadOption(Engine& e, StepContext& ctx, uint16_t at) {
  ChoiceList::Option option;
  StepContext rec;
  if (!OpenRecord(*ctx.slot, ctx.slotIndex, at, rec) || rec.opcode != kOpOption) {
    ReportScriptError(e, ScriptErrorKind::kRun, "choice option missing at " + std::to_string(at));
    return option;
  }
  option.text = std::string(rec.Str());
  auto rest = rec.Rest();
  if (!rest.empty() && rest[0] == 255) {
    option.enabled = true;
    rec.pos += 1;
  } else {
    option.enabled = rec.Condition(e);
  }
  option.body = rec.pos;
  option.cancel = IsCancel(option.text);
  return option;
}

void BuildList(Engine& e, StepContext& ctx, const Header& h, ChoiceList& list) {
  list.options.clear();
  list.listed = 0;
  list.cancelPos = -1;
  for (uint16_t at : h.options) {
    ChoiceList::Option option = ReadOption(e, ctx, at);
    if (option.cancel) {
      list.cancelPos = static_cast<int32_t>(option.body);
    } else if (option.enabled) {
      ++list.listed;
    }
    list.options.push_back(std::move(option));
  }
  list.endPos = h.end;
}

// A preset answer (1-based) goes straight to that option's body; outside the options the
// construct is left at its end.
Flow JumpToOption(Engine& e, StepContext& ctx, const ChoiceList& list, int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(list.options.size())) {
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "choice number " + std::to_string(n) + " outside the options");
    ctx.pos = list.endPos;
  } else {
    ctx.pos = list.options[n - 1].body;
  }
  return Flow::kContinue;
}

Flow FirstTrueOption(StepContext& ctx, const ChoiceList& list) {
  ctx.pos = list.endPos;
  for (const auto& option : list.options) {
    if (option.enabled && !option.cancel) {
      ctx.pos = option.body;
      break;
    }
  }
  return Flow::kContinue;
}

// No preset answer: the choice menu or the click map takes over and later sets the program
// counter of the slot that ran it to the picked body (or the cancel position).
Flow HandOver(Engine& e, StepContext& ctx, Construct kind, ChoiceList& list) {
  const bool map = kind == Construct::kClickMap;
  e.game.gameMode = map ? kModeClickMap : kModeChoice;
  ctx.slot->pc = ctx.pos;
  if (map) {
    ShowClickMap(e, list.mapName, ctx.slotIndex);
  } else {
    ShowSelect(e, ctx.slotIndex);
  }
  // A choice now on screen is the moment of the automatic save.
  if (e.game.gameMode == (map ? kModeClickMap : kModeChoice)) AutoSave(e);
  // A choice screen that has nothing to show goes on at once and has moved the program counter.
  ctx.pos = ctx.slot->pc;
  e.game.extraSteps = 0;
  e.game.yieldRequest = 1;
  return Flow::kYield;
}

Flow RunConstruct(Engine& e, StepContext& ctx, Construct kind) {
  // A plate still showing the speaker of this page stays; one kept from an earlier page goes.
  if (e.window.namePlate.state == kPlateKept) ClearNamePlate(e);
  SetBlockLevel(e, e.interp.blockLevel + 1);
  int32_t preset = 0;
  std::string mapName;
  if (kind == Construct::kSelect || kind == Construct::kJump) {
    const uint16_t variable = ctx.U16();
    const int32_t value = variable == kNoVariable ? 0 : ReadVariable(e, variable);
    preset = kind == Construct::kJump ? value + 1 : value;
  } else if (kind == Construct::kClickMap) {
    mapName = std::string(ctx.Str());
  }
  const Header h = ReadPositions(e, ctx);
  ChoiceList scratch;
  ChoiceList* level = CurrentChoiceList(e);
  if (!level) {
    ReportScriptError(e, ScriptErrorKind::kRun, "choice nested deeper than 10 blocks");
    level = &scratch;
  }
  BuildList(e, ctx, h, *level);
  level->mapName = mapName;
  if (kind == Construct::kSwitch) return FirstTrueOption(ctx, *level);
  if (preset != 0 && kind != Construct::kClickMap) return JumpToOption(e, ctx, *level, preset);
  if (kind == Construct::kJump) return JumpToOption(e, ctx, *level, preset);
  return HandOver(e, ctx, kind, *level);
}

Flow Select(Engine& e, StepContext& ctx) {
  return RunConstruct(e, ctx, Construct::kSelect);
}
Flow ClickMap(Engine& e, StepContext& ctx) {
  return RunConstruct(e, ctx, Construct::kClickMap);
}
Flow Switch(Engine& e, StepContext& ctx) {
  return RunConstruct(e, ctx, Construct::kSwitch);
}
Flow ChoiceJump(Engine& e, StepContext& ctx) {
  return RunConstruct(e, ctx, Construct::kJump);
}

constexpr CommandBinding kChoiceCommands[] = {
    {33, "SELECT", Select},
    {34, "CLICKMAP", ClickMap},
    {42, "SWITCH", Switch},
    {52, "CJMP", ChoiceJump},
};

}  // namespace

std::span<const CommandBinding> ChoiceCommands() {
  return kChoiceCommands;
}

}  // namespace vesk
