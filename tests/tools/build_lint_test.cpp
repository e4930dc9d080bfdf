// `vesk build` checks the game it built: a small game with one of each warning, their lines,
// the count, --strict, and the expression checks on their own.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "../support/test_picture.h"
#include "script/expression_compiler.h"
#include "tools/build_lint.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Parent folders are created first so nested paths like pictures/BG_OK.png work, and binary mode
// keeps each line ending a single newline, so the line numbers match the warnings.
void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Line numbers are those of the file: the comments keep them easy to count.
constexpr char kStart[] =
    ";; 1: the lint test game\n"
    "@GO NOWHERE\n"
    "@JMP MISSING\n"
    "@CALL OTHER:NOLABEL\n"
    "@BG BG_NONE,0\n"
    "@SE SE_NONE\n"
    "@CV CV_NONE\n"
    "@ANIM MOV_NONE\n"
    "!V1=V1+\n"
    "@IF V1==1 @GO HERE\n"
    ":HERE\n"
    ";; 12: names that are not files, and names the game holds: no warning\n"
    "@BG #ROOM,0\n"
    "@OVR S2038,0\n"
    "@BG BG_OK,0\n"
    "@SELOOP 0,1\n"
    "!V2=-1\n"
    "@IF V2=1 & V3<>2 @CALL OTHER:X\n"
    "@JMP OTHER\n";

// Each test gets a fresh temporary folder with four scripts and one picture, and builds them with
// its own options.
class BuildLintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    WriteText(src() / "_DEF.S", ";; nothing\n");
    WriteText(src() / "_START.S", kStart);
    WriteText(src() / "OTHER.S", ":X\n@RETURN\n");
    WriteText(src() / "LONELY.S", "@RETURN\n");
    std::string error;
    fs::create_directories(src() / "pictures");
    ASSERT_TRUE(test::WriteTestPicture(
        src() / "pictures/BG_OK.png", 4, 4, [](int, int) { return 0xFF000000u; }, error))
        << error;
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  fs::path src() const { return dir_.path() / "src"; }
  fs::path game() const { return dir_.path() / "game"; }
  // Returns the combined output and passes the exit status back through `status`. The options go
  // after the -o folder.
  std::string Build(const std::string& options, int& status) const {
    auto run =
        test::RunVesk("build '" + src().string() + "' -o '" + game().string() + "' " + options);
    status = run.status;
    return run.output;
  }

  test::TempDir dir_;
};

TEST_F(BuildLintTest, EachProblemIsReportedAtItsLineAndCounted) {
  int status = -1;
  const std::string out = Build("", status);
  EXPECT_EQ(status, 0) << out;  // warnings alone do not fail a build
  const std::string start = (src() / "_START.S").string() + ":";
  // Nine warnings from _START plus the one for LONELY make the ten that the summary line must
  // report.
  const std::pair<int, std::string> expected[] = {
      {2, "label NOWHERE is not defined in this script"},
      {3, "script MISSING is not among the game's scripts"},
      {4, "label NOLABEL is not defined in OTHER"},
      {5, "picture BG_NONE is in no container or folder of the game"},
      {6, "sound effect SE_NONE is in no container or folder of the game"},
      {7, "voice CV_NONE is in no container or folder of the game"},
      {8, "movie or picture sequence MOV_NONE is in no container or folder of the game"},
      {9, "an operator has no value after it and is ignored"},
      {10, "two comparison signs in a row"},
  };
  for (const auto& [line, text] : expected) {
    EXPECT_NE(out.find(start + std::to_string(line) + ": warning: " + text), std::string::npos)
        << line << " " << text << "\n"
        << out;
  }
  EXPECT_NE(out.find((src() / "LONELY.S").string() + ":1: warning: nothing reaches script LONELY"),
            std::string::npos)
      << out;
  EXPECT_NE(out.find("\n10 warnings\n"), std::string::npos) << out;
  // Nothing else: the names on lines 12-19 are fine, OTHER and the definitions are reached.
  size_t warnings = 0;
  // Each search starts one past the previous match, so every ": warning: " is counted exactly
  // once.
  for (size_t at = out.find(": warning: "); at != std::string::npos;
       at = out.find(": warning: ", at + 1)) {
    ++warnings;
  }
  EXPECT_EQ(warnings, 10u) << out;
}

TEST_F(BuildLintTest, StrictMakesWarningsFailAndACleanGamePasses) {
  int status = -1;
  // The fixture's unchanged sources still carry their ten warnings, and --strict turns them into
  // exit status 1.
  Build("--strict", status);
  EXPECT_EQ(status, 1);
  // _START now uses only the existing picture and jumps to LONELY, which jumps to OTHER, so every
  // script is reached and nothing is left to report.
  WriteText(src() / "_START.S", "@BG BG_OK,0\n@JMP LONELY\n");
  WriteText(src() / "LONELY.S", "@JMP OTHER\n");
  const std::string out = Build("--all --strict", status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("\n0 warnings\n"), std::string::npos) << out;
}

TEST(ExpressionCheck, SlipsThatCompileButDoNothingAreFound) {
  // `statement` is true for an assignment and false for a condition. The same text, such as
  // "V1=1", is sound in both roles.
  struct Case {
    const char* text;
    bool statement;
    const char* problem;  // the start of the warning; empty when the expression is sound
  } cases[] = {
      {"V1=V1+1", true, ""},
      {"V1=-1", true, ""},
      {"V1=V1+", true, "an operator has no value"},
      {"V1=V1*/2", true, "an operator has no value"},
      {"V1+1", true, "the statement has no \"=\""},
      {"3=V1", true, "the statement does not start with a variable"},
      {"V1=1", false, ""},
      {"V1=1 & V2<>2 | V3>=4", false, ""},
      {"V1==1", false, "two comparison signs in a row"},
      {"V1", false, "the condition has no comparison"},
  };
  for (const Case& c : cases) {
    // The check reads the compiled bytes, not the text, and returns an empty string when it finds
    // no problem.
    const std::string problem = CheckExpression(CompileExpression(c.text).bytes, c.statement);
    // Only the start of the warning is compared. Because an empty expected prefix always matches,
    // the next line also requires sound expressions to give no warning at all.
    EXPECT_EQ(problem.substr(0, std::string(c.problem).size()), c.problem) << c.text;
    EXPECT_EQ(problem.empty(), std::string(c.problem).empty()) << c.text << ": " << problem;
  }
}

}  // namespace
}  // namespace vesk
