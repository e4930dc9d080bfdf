// Every subcommand ends with 0 on success, 1 when the work failed and 2 for a wrong command
// line, and says first what went wrong: a table of bad invocations and broken game folders.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Whether some line of `output` begins with `words`.
bool HasLineStartingWith(const std::string& output, const std::string& words) {
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(words, 0) == 0) return true;
  }
  return false;
}

class ExitStatusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    // A game whose scripts build but which has no start script.
    WriteText(root() / "src/_DEF.S", ";; nothing\n");
    WriteText(root() / "src/OTHER.S", "@RETURN\n");
    ASSERT_EQ(test::RunVesk("build " + Q(root() / "src") + " -o " + Q(root() / "nostart")).status,
              0);
    fs::copy_file(fs::path(vesk::test::DemoDir()) / "_CONFIG.VSK", root() / "nostart/_CONFIG.VSK");
    // Settings but no script container; a script container that is not one; settings that
    // are a folder.
    fs::create_directories(root() / "noscripts");
    fs::copy_file(fs::path(vesk::test::DemoDir()) / "_CONFIG.VSK",
                  root() / "noscripts/_CONFIG.VSK");
    fs::create_directories(root() / "badscripts");
    fs::copy_file(fs::path(vesk::test::DemoDir()) / "_CONFIG.VSK",
                  root() / "badscripts/_CONFIG.VSK");
    WriteText(root() / "badscripts/vq_scr.vsk", std::string(64, 'x'));
    fs::create_directories(root() / "configfolder/_CONFIG.VSK");
    fs::copy_file(root() / "nostart/vq_scr.vsk", root() / "configfolder/vq_scr.vsk");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  const fs::path& root() const { return dir_.path(); }
  static std::string Q(const fs::path& p) { return "'" + p.string() + "'"; }

  test::TempDir dir_;
};

TEST_F(ExitStatusTest, BadInvocationsAndBrokenGamesGiveTheirStatusAndSayWhy) {
  const std::string play = "play --headless --frames 3 ";
  struct Case {
    std::string args;  // after the binary, run in the temporary folder
    int status;
    std::string first;  // the words a line of the output begins with
  } cases[] = {
      // The command line itself is wrong: 2.
      {"biuld", 2, "vesk: unknown command 'biuld' (did you mean 'build'?)"},
      {"comple x.S", 2, "vesk: unknown command 'comple' (did you mean 'compile'?)"},
      {"nosuchthing", 2, "vesk: unknown command 'nosuchthing' and no such game folder"},
      {"help nosuch", 2, "vesk: help: no command 'nosuch'"},
      {"play --frames", 2, "vesk: --frames needs a value"},
      {"play --frames 5 --screenshot 5:shot.png nostart", 2,
       "vesk: --screenshot 5 is past the last frame of --frames 5"},
      {"build", 2, "vesk: build: give SRC_DIR and -o GAME_DIR"},
      {"compile", 2, "vesk: compile: no source file given"},
      {"disasm", 2, "vesk: disasm: no file given"},
      {"config", 2, "vesk: "},
      {"list", 2, "vesk: list: no container given"},
      {"pack -o x.vsk a", 2, "vesk: pack: --family is required"},
      {"extract", 2, "vesk: extract: no container given"},
      {"image encode a.png", 2, "vesk: image: IN and -o OUT are required"},
      {"wady mix", 2, "vesk: wady: first argument must be encode or decode"},
      {"new", 2, "vesk: new: give the folder to create"},
      // Help and version: 0.
      {"help build", 0, "usage: vesk build"},
      {"help", 0, "usage: vesk [play]"},
      {"--version", 0, "vesk "},
      // The work cannot be done: 1, naming the file.
      {"build nosuchsrc -o out", 1, "vesk: build: nosuchsrc: not a folder of script sources"},
      {"compile nosuch.S", 1, "vesk: compile: cannot find nosuch.S"},
      {"list nostart", 1, "vesk: nostart: a folder, not a file"},
      {"pack --family plain -o x.vsk nostart", 1,
       "vesk: nostart: a folder, not a file (give the files in it: nostart/*)"},
      {"./nosuchgame", 1, "vesk: ./nosuchgame: no _CONFIG.VSK"},
      {play + "noscripts", 1, "vesk: noscripts/vq_scr.vsk: missing"},
      {play + "badscripts", 1, "vesk: badscripts/vq_scr.vsk: cannot be read as a script container"},
      {play + "nostart", 1, "vesk: nostart/vq_scr.vsk: holds no start script _START"},
      {play + "configfolder", 1, "vesk: configfolder/_CONFIG.VSK: not a regular file"},
  };
  for (const Case& c : cases) {
    const auto run = test::RunVesk(c.args, root().string());
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_TRUE(HasLineStartingWith(run.output, c.first)) << c.args << "\n" << run.output;
  }
  // Nothing is created by a build whose sources are missing.
  EXPECT_FALSE(fs::exists(root() / "out"));
}

TEST_F(ExitStatusTest, AGameThatCannotStartStillShowsThePlayerTheBlockingMessage) {
  const auto run = test::RunVesk("play --headless --frames 3 " + Q(root() / "noscripts"));
  EXPECT_EQ(run.status, 1);
  // "起動に必要なファイルがみつかりません。", printed by the headless run for the window.
  EXPECT_NE(run.output.find("起動に必要なファイルがみつかりません。"), std::string::npos)
      << run.output;
}

TEST_F(ExitStatusTest, RunTimeScriptReportsNameTheScriptAndLine) {
  WriteText(root() / "src/_START.S", ";; 1\n!V1=1\n@GO NOWHERE\n@CALL OTHER\n");
  ASSERT_EQ(test::RunVesk("build " + Q(root() / "src") + " -o " + Q(root() / "game")).status, 0);
  for (const char* file : {"_CONFIG.VSK", "_FONTSET.VSK"}) {
    fs::copy_file(fs::path(vesk::test::DemoDir()) / file, root() / "game" / file);
  }
  const auto run = test::RunVesk("play --headless --frames 3 " + Q(root() / "game"));
  EXPECT_EQ(run.status, 0) << run.output;
  // The label's report comes from line 3 of _START; OTHER's RETURN ends the call cleanly.
  EXPECT_TRUE(HasLineStartingWith(run.output, "vesk: script: _START:3: ")) << run.output;
  EXPECT_EQ(run.output.find("vesk: script: OTHER:"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vesk
