// Saving on an engine without a game run: the "LATEST_SAVE" page rule, the refusals of
// WriteSave, and the start-up that fails before it read the global data.
#include "saves/saves.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "../platform/temp_dir.h"
#include "app/main_loop.h"
#include "app/test_engine.h"
#include "platform/files.h"
#include "script/interpreter_cells.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

class SavesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e = test::MakeTestEngine(clock);
    e->reports.quiet = true;
    e->startup.saveFolder = dir.path();
    SaveScreenLayout& l = e->settings.saveScreen;
    l.slotsPerRow = 2;
    l.rowsPerPage = 5;
    l.autoSavePage = 1;
    l.quickSavePage = 10;
    e->vars.scene[kCellPlayKind] = 1;
    e->saves.globalDataReady = true;
  }
  int Latest() const {
    return ReadRegistryInt(e->registry, GameRegistryKey(e->settings), "LATEST_SAVE", -1);
  }

  test::FakeClock clock;
  test::TempDir dir;
  std::unique_ptr<Engine> e;
};

TEST_F(SavesTest, LatestSaveIsNotedOutsideTheRotatingPagesOnly) {
  ASSERT_TRUE(WriteSave(*e, 3));  // page 1: the automatic saves'
  EXPECT_EQ(Latest(), -1);
  ASSERT_TRUE(WriteSave(*e, 95));  // page 10: the quick saves'
  EXPECT_EQ(Latest(), -1);
  ASSERT_TRUE(WriteSave(*e, 15));
  EXPECT_EQ(Latest(), 15);
  EXPECT_TRUE(fs::exists(dir.path() / "save15.sav"));
  EXPECT_TRUE(fs::exists(dir.path() / "save00.sav"));
}

TEST_F(SavesTest, WriteSaveRefusals) {
  e->vars.scene[kCellPlayKind] = 0;  // the title: only the global data
  EXPECT_FALSE(WriteSave(*e, 12));
  EXPECT_TRUE(WriteSave(*e, 0));
  e->vars.scene[kCellPlayKind] = 1;
  e->game.emotionBlocking = 1;
  EXPECT_FALSE(WriteSave(*e, 0));
  EXPECT_FALSE(WriteSave(*e, 12));
  e->game.emotionBlocking = 0;
  EXPECT_FALSE(WriteSave(*e, 201));
  EXPECT_FALSE(fs::exists(dir.path() / "save12.sav"));
  e->vars.scene[kCellMenuPermission] = 1;
  EXPECT_FALSE(QuickSave(*e));
  EXPECT_FALSE(fs::exists(dir.path() / "save91.sav"));
  CountSaves(*e);
  EXPECT_EQ(e->vars.scene[kCellNoSavesExist], 1);
}

// A platform that cannot open its window.
class NoWindowBackend final : public Backend {
 public:
  bool Open(Platform&) override { return false; }
  void Close(Platform&) override {}
  bool Pump(Platform&) override { return false; }
  int64_t NowMs(Platform&) override { return 0; }
  void SleepMs(Platform&, int) override {}
  void Present(Platform&, const Image&) override {}
  void ApplyWindowConfig(Platform&) override {}
  int RefreshRateHz(Platform&) override { return 60; }
  double ObservedWindowScale(Platform&) override { return 1.0; }
  void DesktopSize(Platform&, int& w, int& h, int& work) override { w = h = work = 0; }
  void WarpPointer(Platform&, int, int) override {}
  void ShowMessage(Platform&, std::string_view) override {}
  bool IsHeadless() const override { return true; }
};

// The start stops before the global data is read; shutdown must not replace the player's file
// (nor write one anywhere else) with the empty data in memory.
TEST(SavesStartup, AFailedStartLeavesTheGlobalFileUntouched) {
  test::TempDir dir;
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  std::vector<char> settings(4096, 0);
  std::ofstream(dir.path() / "_CONFIG.VSK", std::ios::binary).write(settings.data(), 4096);
  fs::create_directories(dir.path() / "save");
  const std::vector<uint8_t> stored(78629, 0x5A);
  std::ofstream(dir.path() / "save" / "save00.sav", std::ios::binary)
      .write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
  const fs::path before = fs::current_path();
  fs::current_path(dir.path());
  Engine e;
  e.reports.quiet = true;
  e.gameDir = dir.path();
  e.options.headless = true;
  e.platform.backend = std::make_unique<NoWindowBackend>();
  EngineMain(e);
  fs::current_path(before);
  unsetenv("XDG_CONFIG_HOME");
  std::vector<uint8_t> after;
  ASSERT_TRUE(ReadWholeFile(dir.path() / "save" / "save00.sav", after));
  EXPECT_TRUE(after == stored);
  EXPECT_FALSE(fs::exists(dir.path() / "save00.sav"));
}

}  // namespace
}  // namespace vesk
