/*
 * Brings up the platform layer; when that fails it shows the player a message and returns false.
 */
#include "startup/startup_sequence.h"

#include "app/engine.h"

namespace vesk {

bool RunStartupSequence(Engine& e) {
  if (!PlatformInit(e.platform)) {
    ShowPlatformMessage(e.platform, "The window could not be opened.");
    return false;
  }
  return true;
}

}  // namespace vesk
