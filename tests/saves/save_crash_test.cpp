// Crash safety of saving. A real `vesk` process whose game quick-saves over and over is ended
// right after each file step of saving in turn (the headless --crash-after-save-steps); and an
// engine that saves in a loop is killed at random moments (forked from this test, so 200 trials
// take seconds). After every crash each slot file is a whole save, the global data passes its
// checksum, and an interrupted rotation loses at most the page's oldest save.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../scenarios/scene_game.h"
#include "app/test_engine.h"
#include "platform/files.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "script/variables.h"
#include "support/test_paths.h"

extern char** environ;

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

constexpr int kFirstQuickSlot = 91;

class SaveCrashTest : public ::testing::Test {
 protected:
  SaveCrashTest() : g(160, 120) {
    g.ConfigLine("saveScreen.thumbnailWidth = 8");
    g.ConfigLine("saveScreen.thumbnailHeight = 6");
    g.ConfigLine("saveScreen.quickSavePage = 10");
    // A scene that changes every frame, so consecutive saves differ.
    g.Source("_START", "@TITLEMODE 0\n@FLAGSET E,1,1,1\n:TICK\n!V5=V5+1\n@SLEEP 16\n@GO TICK\n");
    g.Build();
    std::string input;
    for (int frame = 3; frame < 400; frame += 2) input += std::to_string(frame) + " key S\n";
    std::ofstream(g.dir() / "input.txt") << input;
  }

  std::vector<std::string> Args(int crashAfter) const {
    std::vector<std::string> args = {
        vesk::test::VeskBinary(),        "play", "--headless", "--frames", "400", "--input",
        (g.dir() / "input.txt").string()};
    if (crashAfter > 0) {
      args.push_back("--crash-after-save-steps");
      args.push_back(std::to_string(crashAfter));
    }
    args.push_back(g.game().string());
    return args;
  }

  pid_t Start(int crashAfter) const {
    std::vector<std::string> args = Args(crashAfter);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    posix_spawn(&pid, vesk::test::VeskBinary(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return pid;
  }

  // Every slot file is a whole save; returns how many quick slots hold one.
  int CheckSaves(const std::string& trial, const std::string& script) const {
    std::vector<uint8_t> global;
    if (ReadWholeFile(g.game() / "save" / "save00.sav", global)) {
      EXPECT_TRUE(GlobalChecksumHolds(global)) << trial;
    }
    int whole = 0;
    for (int slot = kFirstQuickSlot; slot < kFirstQuickSlot + 10; ++slot) {
      std::vector<uint8_t> bytes;
      if (!ReadWholeFile(g.game() / "save" / SlotFileName(slot), bytes)) continue;
      SaveHeader header;
      std::string error;
      EXPECT_EQ(bytes.size(), SlotFileSize(8, 6)) << trial << " slot " << slot;
      EXPECT_TRUE(ParseHeaderBlock(bytes, header, error)) << trial << " slot " << slot;
      EXPECT_EQ(header.script, script) << trial << " slot " << slot;
      ++whole;
    }
    return whole;
  }

  SceneGame g;
};

// Ends the process after each of the first file steps in turn, continuing in the same save
// folder, as a player would start again after a crash.
TEST_F(SaveCrashTest, EveryStepOfTheWriteSequenceCanBeInterrupted) {
  int previous = 0;
  for (int step = 1; step <= 30; ++step) {
    const pid_t pid = Start(step);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 86) << "step " << step;
    const int whole = CheckSaves("step " + std::to_string(step), "_START");
    EXPECT_GE(whole, std::min(previous, 10) - 1) << "step " << step << " lost more than one save";
    previous = whole;
  }
  EXPECT_GE(previous, 9);  // a full page, less at most the slot of an interrupted rotation
}

// A child process saves without pause until it is killed; the folder carries over from kill to
// kill, as a player's would.
TEST_F(SaveCrashTest, RandomKillsNeverLeaveABrokenSave) {
  FakeClock clock;
  std::unique_ptr<Engine> e = MakeTestEngine(clock);
  e->reports.quiet = true;
  e->startup.saveFolder = g.game() / "save";
  fs::create_directories(e->startup.saveFolder);
  SaveScreenLayout& layout = e->settings.saveScreen;
  layout.thumbnailWidth = 8;
  layout.thumbnailHeight = 6;
  layout.quickSavePage = 10;
  e->vars.scene[kCellPlayKind] = 1;
  e->saves.globalDataReady = true;
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> delayUs(0, 80000);
  int previous = 0;
  for (int trial = 0; trial < 200; ++trial) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (;;) {
        ++e->vars.v[5];
        SetBit(e->vars.e, e->vars.v[5] % 1000, true);
        QuickSave(*e);
      }
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const int whole = CheckSaves("kill " + std::to_string(trial), "");
    EXPECT_GE(whole, std::min(previous, 10) - 1) << "kill " << trial;
    previous = whole;
  }
  EXPECT_GT(previous, 0) << "no save was ever finished";
}

}  // namespace
}  // namespace vesk::test
