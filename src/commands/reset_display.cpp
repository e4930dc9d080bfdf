#include "commands/reset_display.h"

#include "core/engine.h"
#include "graphics/layers.h"

namespace vesk {

void ResetDisplay(Engine& e, std::string_view command) {
  Route(e, command, e.pending.releaseUnusedCaches);
  RestoreScene(e);
}

}  // namespace vesk
