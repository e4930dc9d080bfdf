// Scene recollection: a recollection slot replays a scenario script (from a label when its name
// has ".LABEL") with play kind 2, called from the script that opened the viewer; the end of the
// replay (EXIT_KAISO, JMP, CHAIN or the return from the called script, the window menu or the
// dialog) puts that script back and reopens the viewer on the same page and set.
#include <string>

#include "core/engine.h"
#include "core/menu_enabling.h"
#include "core/skipping.h"
#include "extras/viewer.h"
#include "extras/viewer_internal.h"
#include "flowchart/flow_chart.h"
#include "graphics/layers.h"
#include "play/play_state.h"
#include "script/interpreter.h"
#include "script/interpreter_cells.h"
#include "sound/sound.h"
#include "text/backlog_lists.h"

namespace vesk {
namespace {

constexpr int kReplayBackgroundEffect = 3;

}  // namespace

void StartRecollection(Engine& e, int slot) {
  const ViewEntry* line = CurrentSlotLine(e, slot);
  if (!line) return;
  const std::string target = line->Field(1);
  ClearBacklogPages(e.backlog);
  FadeOutMusic(e, 500);
  LeaveViewer(e);
  const size_t dot = target.find('.');
  auto& s = e.vars.scene;
  s[kCellPlayKind] = 2;
  e.viewer.callDepth = e.interp.callDepth;
  s[kCellWindowShown] = 0;
  if (!LoadScript(e, target.substr(0, dot), true)) {
    // Nothing to replay: straight back to the page.
    return EndRecollection(e);
  }
  if (dot != std::string::npos) GoToLabel(e, target.substr(dot + 1));
  SetBackground(e, "S000", kReplayBackgroundEffect);
  if (MenuBarEnabled(e)) AddMenuItem(e.platform, kMenuEnd, kMenuEndRecollection);
}

void EndRecollection(Engine& e) {
  // A replay the flow chart started goes back to the chart instead.
  if (EndFlowChartReplay(e)) return;
  ViewerState& v = e.viewer;
  auto& s = e.vars.scene;
  ResetPlayState(e);
  s[kCellPlayKind] = 0;
  SetBackground(e, "S000", kNoEffect);
  SetSkipping(e, false, false);
  e.game.autoMode = 0;
  if (LoadScript(e, v.script, false)) {
    e.interp.slots[0].pc = v.pc;
    e.interp.callDepth = v.callDepth;
    s[kCellCallDepth] = v.callDepth;
  }
  s[kCellClickLock] = 0;
  s[kCellWindowShown] = 0;
  OpenViewer(e, v.lastPage);
}

}  // namespace vesk
