// A script game for choices: scripts compiled in memory, pictures drawn by the test into
// "vq_pg", instant transitions, and the player's pointer, buttons and keys driven frame by frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "choice/choice.h"
#include "graphics/layers.h"
#include "graphics/transitions.h"
#include "script/interpreter_test_util.h"
#include "support/test_picture.h"

namespace vesk::test {

class ChoiceGame : public ScriptGame {
 public:
  ChoiceGame() {
    std::filesystem::create_directories(e->gameDir / "vq_pg");
    ResizeBackBuffer(e->platform, e->sys.screenWidth, e->sys.screenHeight);
    e->vars.settings[kSettingInstantEffects] = 1;  // no transition holds the menu back
  }

  // A w x h picture of one 0xAARRGGBB colour, or of a colour per pixel.
  void Picture(const std::string& name, int w, int h,
               const std::function<uint32_t(int, int)>& colour) {
    std::string error;
    if (!test::WriteTestPicture(e->gameDir / "vq_pg" / (name + ".png"), w, h, colour, error))
      ADD_FAILURE() << error;
  }
  void Solid(const std::string& name, int w, int h, uint32_t argb) {
    Picture(name, w, h, [argb](int, int) { return argb; });
  }

  // Runs frames until the script shows a choice (or stops), at most `limit`.
  void RunToChoice(int limit = 50) {
    for (int i = 0; i < limit && e->game.gameMode == kModeScript; ++i) Frame();
  }

  void MoveTo(int x, int y) {
    e->platform.input.pointerX = x;
    e->platform.input.pointerY = y;
    Frame();
  }
  // Press on one frame, release on the next.
  void Press(int buttons) {
    e->platform.input.buttons = buttons;
    Frame();
    e->platform.input.buttons = 0;
    Frame();
  }
  void Click(int x, int y, int buttons = 1) {
    MoveTo(x, y);
    Press(buttons);
  }
  void Key(int code) {
    e->platform.input.keys[code] = 1;
    Frame();
    e->platform.input.keys[code] = 0;
    Frame();
  }
};

}  // namespace vesk::test
