// The demo's title offers "つづきから" once a save exists: a game saved from the message
// window's save button is continued from the title's load screen in a fresh process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

TEST(DemoContinue, TheTitlesContinueLoadsAGameSavedFromTheSaveScreen) {
  test::TempDir dir;
  const fs::path game = dir.path() / "game";
  fs::copy(vesk::test::DemoDir(), game, fs::copy_options::recursive);
  fs::remove_all(game / "save");
  setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  const fs::path input = dir.path() / "input.txt", state = dir.path() / "state.json";
  auto play = [&](int frames, const std::string& lines) {
    std::ofstream(input) << lines;
    return test::RunVesk("play --headless --frames " + std::to_string(frames) + " --input '" +
                         input.string() + "' --dump-vars V2,S1 --dump-state '" + state.string() +
                         "' '" + game.string() + "'");
  };
  // "はじめから", the default name, two pages; the window's save button, then the first slot.
  test::RunResult saved = play(320,
                               "80 move 640 241\n81 click left\n110 key RETURN\n130 click left\n"
                               "150 click left\n200 move 1042 683\n201 click left\n"
                               "270 move 340 160\n271 click left\n");
  ASSERT_EQ(saved.status, 0) << saved.output;
  ASSERT_TRUE(fs::exists(game / "save" / "save01.sav"));

  // "つづきから" is the second of five options now; the first slot, and yes.
  test::RunResult loaded = play(260,
                                "95 move 640 277\n96 click left\n150 move 340 160\n"
                                "151 click left\n180 move 520 421\n181 click left\n");
  unsetenv("XDG_CONFIG_HOME");
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_NE(loaded.output.find("V2=42\nS1=1\n"), std::string::npos) << loaded.output;
  std::ifstream in(state);
  const std::string dump((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(dump.find("\"overlayScreen\": 0"), std::string::npos) << dump;
}

}  // namespace
}  // namespace vesk
