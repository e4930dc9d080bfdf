// Skipping on or off. The keyboard, the quick buttons, the settings and a choice all switch it,
// so it sits at the bottom of the engine.
#pragma once

namespace vesk {

struct Engine;

// Switches skipping on or off, keeping the skip cell (S8) in step; fromCtrl: held Ctrl started
// it, so releasing Ctrl ends it.
void SetSkipping(Engine& e, bool on, bool fromCtrl);

// Skipping pauses at an unread line but the player's request stays, so that with SkipMode 1 it
// resumes at the next read line (ResumeRequestedSkipping).
void SuspendSkipping(Engine& e);
void ResumeRequestedSkipping(Engine& e);

}  // namespace vesk
