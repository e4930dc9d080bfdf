// `vesk config` through the binary: files in and out, exit codes and messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "../platform/temp_dir.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using test::RunVesk;

// An input that cannot be opened yields an empty string.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Single quotes keep paths with spaces whole in the command line that RunVesk runs.
std::string Quote(const fs::path& p) {
  return "'" + p.string() + "'";
}

class ConfigToolTest : public ::testing::Test {
 protected:
  test::TempDir temp;
  // This is initialised from `temp` because `temp` is declared first, so each test gets a fresh
  // directory.
  fs::path dir = temp.path();
};

// Uses 4096 random bytes so that every byte value and field is exercised. With -o the dump prints
// nothing.
TEST_F(ConfigToolTest, DumpAndBuildGiveBackTheSameFile) {
  std::mt19937 random(7);
  std::string bytes(4096, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  std::ofstream(dir / "in.vsk", std::ios::binary) << bytes;

  auto dump = RunVesk("config dump " + Quote(dir / "in.vsk") + " -o " + Quote(dir / "c.ini"));
  ASSERT_EQ(dump.status, 0) << dump.output;
  EXPECT_EQ(dump.output, "");
  auto build = RunVesk("config build " + Quote(dir / "c.ini") + " -o " + Quote(dir / "out.vsk"));
  ASSERT_EQ(build.status, 0) << build.output;
  EXPECT_EQ(Slurp(dir / "out.vsk"), bytes);

  // Without -o, and with -o -, the text goes to standard output.
  std::string text = Slurp(dir / "c.ini");
  EXPECT_EQ(RunVesk("config dump " + Quote(dir / "in.vsk")).output, text);
  EXPECT_EQ(RunVesk("config dump " + Quote(dir / "in.vsk") + " -o -").output, text);
}

// The demo's shipped _CONFIG.VSK must come back byte for byte through dump and build, and is 4096
// bytes long.
TEST_F(ConfigToolTest, TheDemoGameIsBuiltFromItsText) {
  fs::path built = fs::path(vesk::test::DemoDir()) / "_CONFIG.VSK";
  auto dump = RunVesk("config dump " + Quote(built) + " -o " + Quote(dir / "demo.ini"));
  ASSERT_EQ(dump.status, 0) << dump.output;
  ASSERT_EQ(
      RunVesk("config build " + Quote(dir / "demo.ini") + " -o " + Quote(dir / "d.vsk")).status, 0);
  EXPECT_EQ(Slurp(dir / "d.vsk"), Slurp(built));
  EXPECT_EQ(Slurp(built).size(), 4096u);
}

// Bad content exits with status 1 and lists every error with the input's path and line number. No
// output file is created.
TEST_F(ConfigToolTest, BuildErrorsNameTheLineAndWriteNothing) {
  std::ofstream(dir / "bad.ini") << "screenWidth = 640\nfontKind = 300\nwhatever = 1\n";
  fs::path out = dir / "out.vsk";
  auto r = RunVesk("config build " + Quote(dir / "bad.ini") + " -o " + Quote(out));
  EXPECT_EQ(r.status, 1);
  std::string file = (dir / "bad.ini").string();
  EXPECT_EQ(r.output, file + ":2: fontKind = 300 is out of range (u8: 0 to 255)\n" + file +
                          ":3: unknown key 'whatever'\n");
  EXPECT_FALSE(fs::exists(out));
}

// Usage mistakes exit with status 2 and a message that points to `vesk config --help`. An
// unreadable input exits with status 1.
TEST_F(ConfigToolTest, UsageAndFileProblems) {
  auto help = RunVesk("config --help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("vesk config dump _CONFIG.VSK [-o CONFIG.ini]"), std::string::npos);
  EXPECT_NE(RunVesk("--help").output.find("config"), std::string::npos);

  const struct {
    std::string args;
    int status;
    std::string output;
  } cases[] = {
      {"config", 2, "vesk: dump or build expected (see vesk config --help)\n"},
      {"config pack x", 2, "vesk: unknown subcommand pack (see vesk config --help)\n"},
      {"config build x.ini", 2, "vesk: build needs -o FILE (see vesk config --help)\n"},
      {"config dump a b", 2, "vesk: exactly one input file expected (see vesk config --help)\n"},
      {"config dump x -q", 2, "vesk: unknown option -q (see vesk config --help)\n"},
      {"config dump x -o", 2, "vesk: -o needs a file name (see vesk config --help)\n"},
  };
  for (const auto& c : cases) {
    auto r = RunVesk(c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.output, c.output) << c.args;
  }
  fs::path missing = dir / "missing.vsk";
  auto r = RunVesk("config dump " + Quote(missing));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "vesk: " + missing.string() + ": cannot read\n");
}

// A 4-byte input dumps with a warning. The rebuilt file is those bytes padded with zeros to 4096.
TEST_F(ConfigToolTest, AShortFileIsDumpedAsTheEngineReadsIt) {
  std::ofstream(dir / "short.vsk", std::ios::binary) << "vesk";
  auto r = RunVesk("config dump " + Quote(dir / "short.vsk") + " -o " + Quote(dir / "s.ini"));
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.output.find("warning"), std::string::npos) << r.output;
  ASSERT_EQ(RunVesk("config build " + Quote(dir / "s.ini") + " -o " + Quote(dir / "s.vsk")).status,
            0);
  std::string expected = "vesk" + std::string(4092, '\0');
  EXPECT_EQ(Slurp(dir / "s.vsk"), expected);
}

}  // namespace
}  // namespace vesk
