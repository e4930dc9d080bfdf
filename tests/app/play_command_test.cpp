// Whole-engine runs through the command line, on the demo game folder the build produces.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using test::RunVesk;

class PlayCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("vesk_play_" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Keep the registry file of test runs away from the player's own.
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Slurp(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  fs::path dir;
};

TEST_F(PlayCommandTest, FolderWithoutSettingsFileIsAnError) {
  auto r = RunVesk("play --headless '" + dir.string() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "vesk: " + dir.string() + ": no _CONFIG.VSK (not a game folder?)\n");
}

TEST_F(PlayCommandTest, BadOptionsAreRefused) {
  EXPECT_EQ(RunVesk("play --frames x").status, 2);
  EXPECT_EQ(RunVesk("play --screenshot 5").status, 2);
  EXPECT_EQ(RunVesk("play --bogus 1").status, 2);
  auto help = RunVesk("play --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--dump-state"), std::string::npos);
}

// The start-up names the installed face that draws the game's font on stderr.
std::string WithoutFontLine(const std::string& out) {
  return out.rfind("vesk: font ", 0) == 0 ? out.substr(out.find('\n') + 1) : out;
}

// A copy without saves, as a first start: G56 is the demo's default (the wheel opens the
// scrolling backlog), not what an earlier run left in the global data.
TEST_F(PlayCommandTest, HeadlessRunStopsAfterTheFramesAndDumpsState) {
  fs::path state = dir / "state.json";
  const fs::path game = dir / "game";
  fs::copy(vesk::test::DemoDir(), game, fs::copy_options::recursive);
  fs::remove_all(game / "save");
  auto r = RunVesk("play --headless --frames 5 --dump-vars S1,G56-G57 --dump-state '" +
                   state.string() + "' '" + game.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(WithoutFontLine(r.output), "S1=0\nG56=1\nG57=0\n");
  std::string json = Slurp(state);
  EXPECT_NE(json.find("\"frameCount\": 5"), std::string::npos) << json;
  EXPECT_EQ(json.find("\"gameMode\": 0"), std::string::npos) << json;  // started
}

TEST_F(PlayCommandTest, HeadlessRunsAreRepeatableAndScreenshotsHaveTheGameSize) {
  fs::path a = dir / "a.png", b = dir / "b.png", in = dir / "in.txt";
  std::ofstream(in) << "1 move 5 5\n2 click left\n";
  std::string common = "play --headless --frames 3 --input '" + in.string() + "' ";
  ASSERT_EQ(RunVesk(common + "--screenshot 2:'" + a.string() + "' '" + vesk::test::DemoDir() + "'")
                .status,
            0);
  ASSERT_EQ(RunVesk(common + "--screenshot 2:'" + b.string() + "' '" + vesk::test::DemoDir() + "'")
                .status,
            0);
  std::string pa = Slurp(a);
  ASSERT_GT(pa.size(), 24u);
  EXPECT_EQ(pa, Slurp(b));
  // PNG header: width and height, big-endian, at bytes 16-23.
  auto be32 = [&](size_t at) {
    return (uint8_t(pa[at]) << 24) | (uint8_t(pa[at + 1]) << 16) | (uint8_t(pa[at + 2]) << 8) |
           uint8_t(pa[at + 3]);
  };
  EXPECT_EQ(be32(16), 1280);
  EXPECT_EQ(be32(20), 720);
}

TEST_F(PlayCommandTest, InputScriptErrorsNameFileAndLine) {
  fs::path in = dir / "in.txt";
  std::ofstream(in) << "0 move 1 2\n1 fly\n";
  auto r = RunVesk("play --headless --frames 2 --input '" + in.string() + "' '" +
                   vesk::test::DemoDir() + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, in.string() + ":2: unknown action 'fly'\n");
}

// Recording a run changes nothing in it, and its replay ends where it ended (the session's "end"
// line stands in for --frames) in the same state with the same picture.
TEST_F(PlayCommandTest, ARecordedHeadlessRunReplaysToTheSameStateAndPicture) {
  const fs::path game = dir / "game";
  const fs::path session = dir / "session.txt";
  fs::copy(vesk::test::DemoDir(), game, fs::copy_options::recursive);
  auto run = [&](const std::string& options, const std::string& name) {
    const fs::path base = dir / name;
    const auto r =
        RunVesk("play --headless " + options + " --dump-state '" + base.string() +
                ".json' --screenshot '89:" + base.string() + ".png' '" + game.string() + "'");
    EXPECT_EQ(r.status, 0) << r.output;
    return Slurp(base.string() + ".json") + Slurp(base.string() + ".png");
  };
  const std::string plain = run("--frames 90", "plain");
  ASSERT_NE(plain.find("\"frameCount\": 90"), std::string::npos) << plain.substr(0, 400);
  EXPECT_EQ(run("--frames 90 --record '" + session.string() + "'", "recorded"), plain);
  const std::string lines = Slurp(session);
  EXPECT_EQ(lines.find("0 recorded\n90 end\n"), lines.find('\n') + 1) << lines;
  EXPECT_EQ(run("--input '" + session.string() + "'", "replayed"), plain);
}

// A crash keeps the session so far: the lines gathered in memory (less than the 64 KiB written
// at once after two seconds) are written before the process ends, in time for the bug report.
TEST_F(PlayCommandTest, ACrashedRecordingKeepsTheSessionSoFar) {
  const fs::path session = dir / "session.txt";
  const std::string command = std::string("'") + vesk::test::VeskBinary() +
                              "' play --headless --frames 100000000 --record '" + session.string() +
                              "' '" + vesk::test::DemoDir() +
                              "' 2>/dev/null & sleep 2; kill -SEGV $!; wait $!";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 128 + SIGSEGV);  // the crash itself still ends the process
  const std::string lines = Slurp(session);
  EXPECT_EQ(lines.rfind("0 recorded\n100000000 end\n", 100), lines.find('\n') + 1) << lines;
  EXPECT_EQ(lines.back(), '\n');
}

TEST_F(PlayCommandTest, SessionOptionsAreChecked) {
  const fs::path script = dir / "script.txt";
  const fs::path session = dir / "session.txt";
  std::ofstream(script) << "1 key W\n";
  std::ofstream(session) << "0 recorded\n1 sound 2 maybe\n";
  const std::string game = std::string(" '") + vesk::test::DemoDir() + "'";
  const struct {
    std::string args;
    int status;
    std::string message;
  } cases[] = {
      {"--input '" + script.string() + "' --record '" + (dir / "r.txt").string() + "'", 2,
       "not --input scripts or --random-input"},
      {"--frames 5 --random-input 3 --record '" + (dir / "r.txt").string() + "'", 2,
       "not --input scripts or --random-input"},
      {"--record '" + (dir / "no" / "r.txt").string() + "'", 1, "No such file or directory"},
      {"--input '" + session.string() + "'", 1, ":2: a sound is playing or stopped"},
  };
  for (const auto& c : cases) {
    const auto r = RunVesk("play --headless " + c.args + game);
    EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  std::ofstream(session) << "0 recorded\n1 move 2 3\n";
  const auto windowReplay = RunVesk("play --input '" + session.string() + "'" + game);
  EXPECT_EQ(windowReplay.status, 2);
  EXPECT_NE(windowReplay.output.find("replay it with --headless"), std::string::npos);
}

TEST(VeskCommand, HelpAndVersion) {
  auto help = RunVesk("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("play"), std::string::npos);
  auto version = RunVesk("--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.output.rfind("vesk ", 0), 0u);
}

}  // namespace
}  // namespace vesk
