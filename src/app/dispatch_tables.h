// The engine's two run-time dispatch tables, filled once before start-up: the screen table (which
// screen owns input and drawing for each game mode and overlay screen) and the script command
// table. Everything else calls its subsystem directly.
#pragma once

namespace vesk {

struct Engine;

// Fills Engine::screens with the screens built so far, the interpreter's command table, and the
// shell's frame for waiting loops (Engine::runBlockingFrame).
void FillDispatchTables(Engine& e);

}  // namespace vesk
