// Opening and closing the chart, and the way back from a replay started from it.
#include <string>
#include <utility>
#include <vector>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_definition.h"
#include "flowchart/flow_chart_internal.h"
#include "graphics/layers.h"
#include "graphics/transitions.h"
#include "play/play_state.h"
#include "script/interpreter.h"
#include "script/interpreter_control.h"
#include "sound/sound.h"
#include "startup/definition_script.h"
#include "text/message_text.h"

namespace vesk {
namespace {

constexpr char kDefinitionName[] = "seltree";
constexpr int kChartMusic = 35;
constexpr int kChartEffect = 2;

// Keeps slot 0's script name and program counter with the block level, for GoBack; only a bare
// SELTREE calls it, so CONTINUE and FULL leave the earlier return point in place.
void RememberOpener(Engine& e) {
  FlowChartReturn& r = e.flowChart.remembered;
  r.script = e.interp.slots[0].name;
  r.blockLevel = e.interp.blockLevel;
  r.pc = e.interp.slots[0].pc;
}

// Back at the script position SELTREE was run from, and at the chart's place of the last replay.
void GoBack(Engine& e) {
  FlowChartState& f = e.flowChart;
  const FlowChartReturn& r = f.remembered;
  // The script position comes back only when one was kept and its script loads; the chart's level,
  // selections and page are restored either way.
  if (!r.script.empty() && LoadScript(e, r.script, false)) {
    SetBlockLevel(e, r.blockLevel);
    e.interp.slots[0].pc = r.pc;
  }
  f.level = r.level;
  f.chapter = r.chapter;
  f.scene = r.scene;
  f.page = r.page;
}

// Returns false when the definition script cannot be read, leaving the previous definition in
// place; with fullOpen every node's E flag is set before the points are counted, so the counts
// already include them.
bool ReadDefinition(Engine& e, bool fullOpen) {
  std::vector<std::string> lines;
  if (!ReadDefinitionScript(e, kDefinitionName, lines)) return false;
  FlowChartDefinition d = ParseFlowChart(lines);
  if (fullOpen) {
    for (const FlowNode& n : d.nodes) SetBit(e.vars.e, n.flag, true);
  }
  CountFlowPoints(d, [&e](int flag) { return TestBit(e.vars.e, flag); });
  e.flowChart.definition = std::move(d);
  return true;
}

}  // namespace

void OpenFlowChart(Engine& e, std::string_view argument) {
  FlowChartState& f = e.flowChart;
  const bool resume = argument == "CONTINUE";
  const bool fullOpen = argument == "FULL";
  if (argument.empty()) RememberOpener(e);
  // FULL only opens the flags and a failed read opens nothing; in both cases the chart's screen is
  // not built.
  if (!ReadDefinition(e, fullOpen) || fullOpen) return;
  // A fresh open starts at the chapters on page 0; CONTINUE then overwrites these with the
  // remembered place.
  f.level = f.chapter = f.scene = f.page = 0;
  if (resume) GoBack(e);
  ReleaseFlowChartPictures(e);
  BuildFlowChart(e);
  LoadFlowChartButtons(e);
  f.open = true;
  e.vars.scene[kCellMenuPermission] = 1;
  UpdateMenuEnabling(e, 1);
  ClearMessage(e);
  e.game.gameMode = kModeFlowChart;
  FlowChartHover(e);
  PlayMusic(e, kChartMusic);
  StartTransition(e, kChartEffect);
}

void CloseFlowChart(Engine& e) {
  FlowChartState& f = e.flowChart;
  RestoreScene(e);
  // Skipping stops on close unless the skip-after-choice setting is nonzero.
  if (e.vars.settings[kSlotSkipAfterChoice] == 0) SetSkipping(e, false, false);
  StopLoopEffect(e, 0);
  ReleaseFlowChartPictures(e);
  f.open = false;
  f.shown.clear();
  f.hovered = 0;
  e.game.gameMode = kModeScript;
  UpdateMenuEnabling(e, 0);
  StartTransition(e, kChartEffect);
}

bool EndFlowChartReplay(Engine& e) {
  // Returns false, changing nothing, unless a chart replay is running with play kind 2; otherwise
  // the chart reopens where it stood.
  if (!e.flowChart.replaying || e.vars.scene[kCellPlayKind] != 2) return false;
  // Out of the replay first, so that the reset does not end it as a recollection of the extras.
  e.flowChart.replaying = false;
  e.vars.scene[kCellPlayKind] = 0;
  ResetPlayState(e);
  SetSkipping(e, false, false);
  e.game.autoMode = 0;
  if (MenuBarEnabled(e)) BuildWindowMenu(e, true);
  OpenFlowChart(e, "CONTINUE");
  return true;
}

ScreenRoutes FlowChartScreen() {
  ScreenRoutes r;
  r.press = FlowChartClick;
  r.release = [](Engine&, int) { return true; };
  r.move = FlowChartHover;
  r.close = CloseFlowChart;
  r.draw = DrawFlowChart;
  return r;
}

}  // namespace vesk
