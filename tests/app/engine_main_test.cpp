#include <gtest/gtest.h>

#include <fstream>

#include "../startup/startup_test_util.h"
#include "../support/font_cache.h"
#include "app/main_loop.h"
#include "platform/temp_dir.h"
#include "test_engine.h"

namespace vesk {
namespace {

using test::FakeClock;

// A settings file for a 1024x768 game (screen-size preset 2).
void WriteSettings(const std::filesystem::path& dir, int resizePolicy) {
  std::string bytes(4096, '\0');
  bytes[520] = 2;
  bytes[527] = static_cast<char>(resizePolicy);
  std::ofstream(dir / "_CONFIG.VSK", std::ios::binary) << bytes;
}

struct ScaleCase {
  int workArea, policy;
  double scale;
};

TEST(EngineMain, ShrinksTheWindowOnlyWhenTheWorkAreaIsTooLow) {
  const ScaleCase cases[] = {
      {1040, 0, 1.0},           // 832 fits
      {720, 0, 720.0 / 832.0},  // too low: shrink by height
      {720, 1, 1.0},            // a fixed window never shrinks
      {0, 0, 1.0},              // no work area known
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    WriteSettings(dir.path(), c.policy);
    test::CopyCachedFontSet(dir.path());  // no atlas rebuild in every run
    test::WriteScriptContainer(dir.path(), {{"_START", {"!V1=1"}}});  // a game that can start
    FakeClock clock;
    clock.workAreaHeight = c.workArea;
    Engine e;
    e.gameDir = dir.path();
    e.options.headless = true;
    e.options.maxFrames = 2;
    e.registry.opened = true;  // in memory: nothing touches the player's registry
    e.platform.backend = std::make_unique<test::FakeBackend>(clock);
    EXPECT_EQ(EngineMain(e), 0);
    EXPECT_DOUBLE_EQ(e.sys.windowScale, c.scale) << c.workArea << " policy " << c.policy;
    EXPECT_EQ(e.platform.window.width, 1024);
    EXPECT_EQ(e.platform.window.height, 768);
    EXPECT_EQ(e.platform.window.resizable, c.policy != 1);
    EXPECT_EQ(clock.presents, 2);
    EXPECT_FALSE(e.platform.open);  // shut down
  }
}

TEST(EngineMain, AnExceptionIsShownAndTheEngineStillShutsDown) {
  test::TempDir dir;
  WriteSettings(dir.path(), 0);
  test::CopyCachedFontSet(dir.path());
  test::WriteScriptContainer(dir.path(), {{"_START", {"!V1=1"}}});
  FakeClock clock;
  clock.throwAtPresent = 3;
  Engine e;
  e.gameDir = dir.path();
  e.options.headless = true;
  e.options.maxFrames = 10;
  e.registry.opened = true;
  e.platform.backend = std::make_unique<test::FakeBackend>(clock);
  EXPECT_EQ(EngineMain(e), 1);
  ASSERT_EQ(clock.messages.size(), 1u);
  EXPECT_NE(clock.messages[0].find("present failed"), std::string::npos) << clock.messages[0];
  EXPECT_EQ(clock.presents, 3);   // no frame after the fault
  EXPECT_FALSE(e.platform.open);  // the normal shutdown ran
}

TEST(EngineMain, MissingSettingsFileEndsWithoutRunningFrames) {
  test::TempDir dir;
  FakeClock clock;
  Engine e;
  e.gameDir = dir.path();
  e.options.headless = true;
  e.registry.opened = true;
  e.platform.backend = std::make_unique<test::FakeBackend>(clock);
  EXPECT_EQ(EngineMain(e), 0);
  EXPECT_EQ(clock.presents, 0);
}

}  // namespace
}  // namespace vesk
