// Operations of the parts of the engine that are not built yet, each a nullable entry. A caller
// that meets an empty entry goes on as if the operation did nothing; script commands also note
// themselves in the UnimplementedLog (Route), which `vesk play --report-unimplemented` prints.
// When a part lands, its rows are deleted here and its callers call it directly.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

struct PendingOps {
  // Title-specific parts and the battle mini-game.
  void (*titleButtonAction)(Engine&, int button) = nullptr;  // quick buttons 12 and 13
  void (*startMap)(Engine&, std::string_view name) = nullptr;
  void (*openDictionary)(Engine&, int entry) = nullptr;
  void (*openSpecial)(Engine&, int screen) = nullptr;
};

// Runs an entry of the pending table when it is filled; an empty query answers false.
inline void RunPending(Engine& e, void (*op)(Engine&)) {
  if (op) op(e);
}
inline bool AskPending(Engine& e, bool (*op)(Engine&)) {
  return op && op(e);
}

}  // namespace vesk
