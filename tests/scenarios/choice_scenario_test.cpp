// Whole-engine choice runs: a game built by `vesk build`, played headless with an input script,
// checked through the dumped variables and state.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/files.h"

namespace vesk {
namespace {

class ChoiceScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = dir_.path() / "src";
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(src_);
    std::filesystem::create_directories(game_);
    const auto config = dir_.path() / "config";
    std::filesystem::create_directories(config / "vesk");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Write(src_ / "_DEF.S", "; definitions\n");
    std::vector<char> settings(4096, 0);
    std::ofstream(game_ / "_CONFIG.VSK", std::ios::binary).write(settings.data(), 4096);
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  static void Write(const std::filesystem::path& file, const std::string& utf8) {
    std::ofstream(file, std::ios::binary) << "\xEF\xBB\xBF" << utf8;
  }

  // Builds the game with `start` as its start script and plays 160 frames of `input`.
  test::RunResult Play(const std::string& start, const std::string& input,
                       const std::string& dump) {
    Write(src_ / "_START.S", start);
    auto built = test::RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "' --all");
    EXPECT_EQ(built.status, 0) << built.output;
    std::ofstream(dir_.path() / "input.txt") << input;
    return test::RunVesk("play --headless --frames 160 --input '" +
                         (dir_.path() / "input.txt").string() + "' --dump-vars " + dump +
                         " --dump-state '" + (dir_.path() / "state.json").string() + "' '" +
                         game_.string() + "'");
  }

  std::string State() const {
    std::vector<uint8_t> bytes;
    ReadWholeFile(dir_.path() / "state.json", bytes);
    return std::string(bytes.begin(), bytes.end());
  }

  test::TempDir dir_;
  std::filesystem::path src_, game_;
};

// Two generated 500 x 40 buttons on 640 x 480: x 70..569, tops 180 and 240.
constexpr char kMenu[] =
    "@SELECT\n{\n\t<First\n\t!V1=1\n\t<Second\n\t!V1=2\n\t<Cancel\n\t!V1=9\n}\n!V2=V1+10\n";

TEST_F(ChoiceScenarioTest, ClickingTheSecondOptionContinuesAtItsBranch) {
  test::RunResult r = Play(kMenu, "80 move 100 250\n90 click left\n", "V1-V2");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V1=2\nV2=12\n"), std::string::npos) << r.output;
}

TEST_F(ChoiceScenarioTest, EscapeAndARightClickCancel) {
  for (const char* input :
       {"80 move 100 190\n90 key ESCAPE\n", "80 move 100 190\n90 click right\n"}) {
    test::RunResult r = Play(kMenu, input, "V1-V2");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("V1=9\nV2=19\n"), std::string::npos) << input << r.output;
  }
}

// A map over the scene (no picture of its own) with two areas.
constexpr char kMap[] = "#RULE_ETC\n:DOORS\nTYPE:0\nGRA:,,0\n0,10,10,110,60\n0,200,10,300,60\n";
constexpr char kMapStart[] =
    "@CLICKMAP doors\n{\n\t<left\n\t!V1=1\n\t<right\n\t!V1=2\n}\n!V2=V1+10\n";

TEST_F(ChoiceScenarioTest, AClickMapTakesClicksInsideItsAreasOnly) {
  Write(src_ / "_MAP.S", kMap);
  test::RunResult outside = Play(kMapStart, "40 move 150 30\n50 click left\n", "V1-V2");
  ASSERT_EQ(outside.status, 0) << outside.output;
  EXPECT_NE(outside.output.find("V1=0\nV2=0\n"), std::string::npos) << outside.output;
  EXPECT_NE(State().find("\"gameMode\": 3"), std::string::npos) << State();

  test::RunResult inside =
      Play(kMapStart, "40 move 150 30\n50 click left\n70 move 250 30\n80 click left\n", "V1-V2");
  ASSERT_EQ(inside.status, 0) << inside.output;
  EXPECT_NE(inside.output.find("V1=2\nV2=12\n"), std::string::npos) << inside.output;
}

// A choice inside a CALL2 side script: the side script goes on at the chosen option (the scenario
// slot waits after its CALL2), and reading "_MAP" for a click map leaves the side script alone.
TEST_F(ChoiceScenarioTest, AChoiceInsideASideScriptContinuesTheSideScript) {
  Write(src_ / "_MAP.S", kMap);
  const struct {
    const char* side;
    const char* input;
  } cases[] = {
      {kMenu, "80 move 100 250\n90 click left\n"},
      {kMapStart, "40 move 250 30\n50 click left\n"},
  };
  for (const auto& c : cases) {
    Write(src_ / "SIDE.S", std::string(c.side) + "@END\n");
    test::RunResult r = Play("@CALL2 SIDE\n!V3=V2+100\n", c.input, "V1-V3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("V1=2\nV2=12\nV3=112\n"), std::string::npos) << c.input << r.output;
  }
}

}  // namespace
}  // namespace vesk
