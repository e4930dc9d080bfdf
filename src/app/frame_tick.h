// The per-frame tick: sound, input, the current screen's work (in script mode the interpreter
// within its time budget) and composing the picture.
#pragma once

namespace vesk {

struct Engine;

constexpr int kScriptBudgetMs = 12;
// Extra steps (GameState::extraSteps, S29) one frame may take past yields and the budget.
constexpr int kExtraStepLimit = 1000;

void RunFrameTick(Engine& e);

// Runs interpreter steps until one asks to stop or the frame's budget is used up.
void RunScript(Engine& e);

}  // namespace vesk
