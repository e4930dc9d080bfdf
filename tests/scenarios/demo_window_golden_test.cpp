// The demo game played headless from its title, through the name entry, to a page of its story:
// the style-0 window with its frame, the speaker on the name plate, the face, the quick buttons,
// the click-wait icon and the page's Japanese text from the installed fonts, compared with a
// golden picture. UPDATE_GOLDENS=1 rewrites the golden file.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

TEST(DemoWindowGolden, StoryPageMatchesItsGoldenPicture) {
  test::TempDir dir;
  const auto game = dir.path() / "game";
  std::filesystem::copy(vesk::test::DemoDir(), game, std::filesystem::copy_options::recursive);
  // Saves left by playing the demo would add "つづきから" to the title and move its options.
  std::filesystem::remove_all(game / "save");
  setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  // "はじめから" on the title, the default name, then the story from frame 111 on.
  constexpr int kStory = 110;
  {
    std::ofstream input(dir.path() / "input.txt");
    input << "80 move 640 241\n81 click left\n" << kStory << " key RETURN\n";
    for (int frame = 10; frame <= 190; frame += 10) input << kStory + frame << " click left\n";
  }
  const auto shot = dir.path() / "page.png";
  const auto run = test::RunVesk("play --headless --frames " + std::to_string(kStory + 201) +
                                 " --input '" + (dir.path() / "input.txt").string() +
                                 "' --screenshot " + std::to_string(kStory + 200) + ":'" +
                                 shot.string() + "' '" + game.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  test::ExpectFileMatchesGolden(shot, "text/demo_window.png");
}

}  // namespace
}  // namespace vesk
