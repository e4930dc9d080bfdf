// The screen table: which screen owns input and drawing for each game mode and overlay screen.
// This is one of the engine's two run-time dispatch tables (the other is the script command
// table): the screen that is current really changes while the game runs. The shell fills the
// table once at start (FillDispatchTables); an empty slot belongs to a screen not built yet and
// answers "not handled".
#pragma once

namespace vesk {

struct Engine;

// One screen that can own input: an overlay screen, the content of a game mode, the side menu
// or the confirmation dialog.
struct ScreenRoutes {
  bool (*press)(Engine&, int buttons) = nullptr;    // newly pressed buttons; true = handled
  bool (*release)(Engine&, int buttons) = nullptr;  // newly released buttons
  void (*move)(Engine&) = nullptr;                  // the pointer moved (or the 8-frame refresh)
  bool (*wheel)(Engine&) = nullptr;                 // SystemState::wheelNotches holds the notches
  void (*update)(Engine&) = nullptr;                // per-frame work while the screen is current
  void (*close)(Engine&) = nullptr;                 // ResetPlayState closes the screen
  void (*draw)(Engine&) = nullptr;                  // ComposeFrame draws the screen
};

struct ScreenTable {
  ScreenRoutes overlay[8];  // by GameState::overlayScreen
  ScreenRoutes mode[10];    // by GameState::gameMode
  ScreenRoutes sideMenu;    // the side menu sees input before most screens
  ScreenRoutes dialog;      // the yes/no confirmation dialog
};

// Calls of one slot; an empty slot handles nothing.
inline bool ScreenPress(Engine& e, const ScreenRoutes& r, int buttons) {
  return r.press && r.press(e, buttons);
}
inline bool ScreenRelease(Engine& e, const ScreenRoutes& r, int buttons) {
  return r.release && r.release(e, buttons);
}
inline void ScreenMove(Engine& e, const ScreenRoutes& r) {
  if (r.move) r.move(e);
}
inline bool ScreenWheel(Engine& e, const ScreenRoutes& r) {
  return r.wheel && r.wheel(e);
}
inline void ScreenUpdate(Engine& e, const ScreenRoutes& r) {
  if (r.update) r.update(e);
}
inline void ScreenClose(Engine& e, const ScreenRoutes& r) {
  if (r.close) r.close(e);
}
inline void ScreenDraw(Engine& e, const ScreenRoutes& r) {
  if (r.draw) r.draw(e);
}

}  // namespace vesk
