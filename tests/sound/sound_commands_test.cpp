// The sound commands as scripts run them: what reaches the sound subsystem, and when.
#include <gtest/gtest.h>

#include "script/interpreter_test_util.h"

namespace vesk {
namespace {

std::vector<std::string> played;  // the effects the SE route was asked for

TEST(SoundCommands, SePlaysOnlyWhileSoundIsEnabled) {
  played.clear();
  test::ScriptGame g;
  g.Add("MAIN", {"@SE INACTIVE", "!V1=1", "@SLEEP 100", "@SE ACTIVE", "!V2=1", "\\"});
  g.e->routes.playEffect = [](Engine&, Name n) { played.emplace_back(n); };
  g.Start();
  g.e->sound.soundEnabled = 0;  // the window lost focus and sound in background is off
  g.Frames(3);
  ASSERT_EQ(g.V(1), 1);
  g.e->sound.soundEnabled = 1;
  g.RunUntilIdle();
  ASSERT_EQ(g.V(2), 1);
  EXPECT_EQ(played, std::vector<std::string>{"ACTIVE"});
}

}  // namespace
}  // namespace vesk
