// The compile, disasm and build tools on small source folders.
#include <gtest/gtest.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "archive/archive_format.h"
#include "compiler_test_util.h"
#include "devtools/script_build.h"
#include "platform/files.h"
#include "script/compiler_source.h"
#include "script/disassembler.h"
#include "tools/build.h"
#include "tools/compile.h"
#include "tools/disasm.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Writes bytes with no newline translation. The temporary stream closes at the end of the
// statement, so the file is complete before the next line runs.
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A failed read records a test failure naming the file, but still returns the vector as
// ReadWholeFile left it, so the caller's comparison fails instead of the test stopping.
std::vector<uint8_t> Read(const fs::path& file) {
  std::vector<uint8_t> b;
  EXPECT_TRUE(ReadWholeFile(file, b)) << file;
  return b;
}

// Points argv at the characters of the by-value `args`, which live until the tool returns. argv[0]
// is the tool name, as on a real command line, and no terminating null pointer is added, only the
// count in argc.
int RunTool(int (*tool)(int, char**), std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return tool(static_cast<int>(argv.size()), argv.data());
}

// The bytes CompileLines gives for `lines`: what the tools must write.
std::vector<uint8_t> Expected(std::vector<std::string> lines, CompileSettings settings = {},
                              std::vector<DefinePair> globals = {}) {
  // Compiles in memory with the settings and definitions the tool is expected to pick up from
  // disk, then serialises the script, giving the reference bytes for a .CMP file.
  Compiled c = CompileText(std::move(lines), settings, std::move(globals));
  return WriteCompiledScript(c.script);
}

class ScriptTools : public ::testing::Test {
 protected:
  // Every test starts with a definitions file declaring #HERO and a script that uses it, so A.S
  // depends on _DEF.S being found beside it.
  void SetUp() override {
    Write(src() / "_DEF.S", "definitions\n#HERO\tTaro\n");
    Write(src() / "A.S", "#HERO\n=\n");
  }
  fs::path src() const { return dir_.path(); }
  TempDir dir_;
};

// With no -o the output lands next to the source with its extension changed to .CMP. The expected
// bytes carry the #HERO definition, which proves _DEF.S was read.
TEST_F(ScriptTools, CompileWritesTheCompiledFileBesideTheSource) {
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "A.S").string()}), 0);
  EXPECT_EQ(Read(src() / "A.CMP"), Expected({"#HERO", "="}, {}, {{"#HERO", "Taro"}}));

  // With -o the same compile goes to the named file instead, and it must be byte for byte
  // identical.
  EXPECT_EQ(RunTool(RunCompileTool,
                    {"compile", (src() / "A.S").string(), "-o", (src() / "out.bin").string()}),
            0);
  EXPECT_EQ(Read(src() / "out.bin"), Read(src() / "A.CMP"));
}

TEST_F(ScriptTools, SettingsComeFromTheConfigFileAndOptions) {
  Write(src() / "T.S", "text\n");
  // The config is 4096 zero bytes with only the two noted bytes set. Expected's {1, 2} gives the
  // same two modes in the order the comments name them.
  std::string config(4096, '\0');
  config[524] = 1;  // TextPauseMode
  config[526] = 2;  // NameBracketMode
  Write(src() / "_config.vsk", config);
  ASSERT_EQ(RunTool(RunCompileTool, {"compile", (src() / "T.S").string()}), 0);
  EXPECT_EQ(Read(src() / "T.CMP"), Expected({"text"}, {1, 2}));
  // A command-line option overrides the config for its own setting only: the name bracket mode
  // stays 2 from the file.
  ASSERT_EQ(
      RunTool(RunCompileTool, {"compile", (src() / "T.S").string(), "--text-pause-mode", "0"}), 0);
  EXPECT_EQ(Read(src() / "T.CMP"), Expected({"text"}, {0, 2}));
  // An out-of-range value gives exit status 2, distinct from the 1 that failed compiles return in
  // the other tests.
  EXPECT_EQ(
      RunTool(RunCompileTool, {"compile", (src() / "T.S").string(), "--text-pause-mode", "3"}), 2);
}

TEST_F(ScriptTools, CompileFailsWithoutDefinitions) {
  // Without the definitions file the compile must return 1, name _DEF on stderr and leave no A.CMP
  // behind.
  fs::remove(src() / "_DEF.S");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "A.S").string()}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("_DEF"), std::string::npos);
  EXPECT_FALSE(fs::exists(src() / "A.CMP"));
}

TEST_F(ScriptTools, TwoFilesForOneScriptNameAreRefused) {
  // A.S already exists from SetUp. a.s differs only in letter case, and the tool refuses the pair
  // as one script name.
  Write(src() / "a.s", "=\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "A.S").string()}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("same script name"), std::string::npos);
}

TEST_F(ScriptTools, DiagnosticsNameFileAndLineInUtf8) {
  Write(src() / "E.S", "=\n:a\n:a\n@NOPE\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "E.S").string()}), 0);
  const std::string file = (src() / "E.S").string();
  // The duplicate-label message reaches stderr in UTF-8, and the label it names is upper-cased.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            file + ":3: 重複定義A\n" + file + ":4: Syntax: NOPE\n");
}

TEST_F(ScriptTools, Utf8Sources) {
  // A byte-order mark selects UTF-8; the option selects it for a file without one.
  Write(src() / "U.S",
        "\xEF\xBB\xBF"
        "こんにちは\\\n");
  ASSERT_EQ(RunTool(RunCompileTool, {"compile", (src() / "U.S").string()}), 0);
  // The reference is the same text compiled from its Shift-JIS form, so the byte-order mark is
  // dropped and the text converted before compiling.
  EXPECT_EQ(Read(src() / "U.CMP"), Expected({Sjis("こんにちは\\")}));

  // V.S has no byte-order mark, so only the option makes it UTF-8.
  Write(src() / "V.S", "ソ\\\n");
  ASSERT_EQ(
      RunTool(RunCompileTool, {"compile", (src() / "V.S").string(), "--source-encoding", "utf-8"}),
      0);
  EXPECT_EQ(Read(src() / "V.CMP"), Expected({Sjis("ソ\\")}));

  Write(src() / "W.S",
        "\xEF\xBB\xBF"
        "ok\nsmile \xF0\x9F\x98\x80\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "W.S").string()}), 1);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find((src() / "W.S").string() + ":2: "), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(src() / "W.CMP"));
}

TEST_F(ScriptTools, RefusedCompileWritesNothing) {
  std::string source;
  // Builds 257 distinct labels, L0 to L256, one per line, which the compile must refuse.
  for (int i = 0; i < 257; ++i) source += ":L" + std::to_string(i) + "\n";
  Write(src() / "L.S", source);
  testing::internal::CaptureStderr();
  // Exit status 1 must come with no L.CMP on disk, so a refused compile leaves no partial output.
  EXPECT_EQ(RunTool(RunCompileTool, {"compile", (src() / "L.S").string()}), 1);
  // The captured stderr is read only to end the capture; its text is not checked.
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(fs::exists(src() / "L.CMP"));
}

TEST_F(ScriptTools, DisasmShowsRecordsLabelsAndStrings) {
  Write(src() / "D.S",
        "@BG bg01,500\n:top\nこんにちは\n@IF V1=2 @GO top\n@SELECT\n{\n<(F3=1)はい\n}\n"
        "@SET_SPR R\n@SYNC 5,T,n,1,2\n");
  ASSERT_EQ(
      RunTool(RunCompileTool, {"compile", (src() / "D.S").string(), "--source-encoding", "utf-8"}),
      0);
  testing::internal::CaptureStdout();
  ASSERT_EQ(RunTool(RunDisasmTool, {"disasm", (src() / "D.CMP").string()}), 0);
  const std::string text = testing::internal::GetCapturedStdout();
  const char* expected =
      "; code 98 bytes, 5 strings, 1 labels, 10 source lines\n"
      ";  line  offset  record\n"
      "      1  0x0000  BG fade 500ms \"BG01\"\n"
      "      2  0x0007  LABEL :TOP\n"
      ":TOP\n"
      "      3  0x000C  TEXT \"こんにちは\"\n"
      "      4  0x0012  CLICK_WAIT\n"
      "      4  0x0016  IF (V1 = 2)\n"
      "      4  0x0020  GO \"TOP\"\n"
      "      5  0x0026  SELECT - n=1 0x0038 0x0044\n"
      "      6  0x0031  { 0 0x004B\n"
      "      7  0x0038  OPTION \"はい\" (F3 = 1)\n"
      "      8  0x0044  } 0 0x0038\n"
      "      9  0x004B  SET_SPR 3\n"
      "     10  0x0050  SYNC 5 1 \"N\" 1 2\n"
      "     11  0x005D  END\n"
      "; strings\n"
      ";  0 \"BG01\"\n"
      ";  1 \"こんにちは\"\n"
      ";  2 \"TOP\"\n"
      ";  3 \"はい\"\n"
      ";  4 \"N\"\n";
  EXPECT_EQ(text, expected);
}

TEST_F(ScriptTools, DisasmRefusesABrokenFile) {
  auto bytes = Expected({"="});
  bytes[4] = 0xFF;  // code size beyond the file
  Write(src() / "X.CMP", std::string(bytes.begin(), bytes.end()));
  testing::internal::CaptureStderr();
  // A header whose code size runs past the end must give exit status 1 and some text on stderr
  // instead of a listing.
  EXPECT_EQ(RunTool(RunDisasmTool, {"disasm", (src() / "X.CMP").string()}), 1);
  EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
}

class ScriptBuild : public ScriptTools {
 protected:
  // Replaces the base SetUp. The noted line counts matter because each script's read-flag base is
  // the sum of the line counts before it.
  void SetUp() override {
    Write(src() / "_DEF.S", "definitions\n#HERO\tTaro\n\n");  // 3 lines
    Write(src() / "A.S", "a\n=\n");                           // 2 lines
    Write(src() / "b.s", "b\n=\n=\n=\n");                     // 4 lines
    // The folder the build writes vq_scr.vsk into, which Container() then parses.
    fs::create_directory(src() / "game");
  }

  // Parses the built file as a script-family archive. A parse failure shows only through the
  // returned bool; `problems` is not inspected.
  ArchiveIndex Container() {
    ArchiveIndex index;
    std::vector<std::string> problems;
    EXPECT_TRUE(ParseArchiveBytes(ArchiveFamily::kScript, Read(src() / "game" / "vq_scr.vsk"),
                                  index, problems));
    return index;
  }
};

TEST_F(ScriptBuild, ContainerHoldsEveryScriptWithReadFlagBasesInListOrder) {
  // The blank line is skipped and names are stored upper-cased. In list order b (4 lines), _DEF
  // (3) and A (2) get bases 0, 0 + 4 = 4 and 4 + 3 = 7.
  Write(src() / "scripts.lst", "b\n\n_DEF\nA\n");
  testing::internal::CaptureStdout();
  ASSERT_EQ(RunTool(RunBuildTool, {"build", src().string(), "-o", (src() / "game").string()}), 0);
  testing::internal::GetCapturedStdout();

  const ArchiveIndex index = Container();
  EXPECT_EQ(index.names, (std::vector<std::string>{"B", "_DEF", "A"}));
  EXPECT_EQ(index.readFlagBases, (std::vector<int32_t>{0, 4, 7}));
  const auto file = Read(src() / "game" / "vq_scr.vsk");
  // Bytes 4 and 5 form a little-endian 16-bit field. With _DEF, 4 bytes, as the longest name, it
  // must be 17.
  EXPECT_EQ(file[4] | (file[5] << 8), 4 + 13);  // the longest name, its zero, three fields
  const char* sources[] = {"b.CMP", "_DEF.CMP", "A.CMP"};
  for (int i = 0; i < 3; ++i) {
    const auto cmp = Read(src() / sources[i]);
    // Each entry's size and offset must point at an exact copy of the .CMP that the build wrote
    // beside its source.
    ASSERT_EQ(index.sizes[i], cmp.size());
    EXPECT_TRUE(std::equal(cmp.begin(), cmp.end(), file.begin() + index.offsets[i])) << i;
  }
}

// Without scripts.lst the order follows the upper-cased names: b becomes B after A, and _DEF,
// whose underscore (0x5F) sorts after the capital letters, comes last.
TEST_F(ScriptBuild, AlphabeticalWithoutAListAndListMustBeComplete) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(RunTool(RunBuildTool, {"build", src().string(), "-o", (src() / "game").string()}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(Container().names, (std::vector<std::string>{"A", "B", "_DEF"}));

  // A list that omits B must fail the build with status 1 and a "not listed" message.
  Write(src() / "scripts.lst", "A\n_DEF\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(RunTool(RunBuildTool, {"build", src().string(), "-o", (src() / "game").string()}), 1);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not listed"), std::string::npos);
}

TEST_F(ScriptBuild, RebuildCompilesOnlyStaleScripts) {
  ScriptCompiler c;
  std::string error;
  // Fills the compiler's script list from the folder. The progress callback below keeps only names
  // whose compile returned status 0.
  ASSERT_TRUE(ListScriptSources(src(), c.scripts, error));
  const fs::path container = src() / "game" / "vq_scr.vsk";
  std::vector<std::string> compiled;
  auto progress = [&](const std::string& name, const CompileReport&, int status) {
    if (status == 0) compiled.push_back(name);
  };
  // No .CMP exists yet, so the stale-only pass compiles all three.
  EXPECT_EQ(CompileAllScripts(c, kCompileWhenStale, container, progress).compiled, 3);

  // Make every compiled file newer than its source, then touch one source.
  const auto now = fs::file_time_type::clock::now();
  // Sources two hours old and outputs one hour old make every .CMP newer than its source. Touching
  // A.S to now leaves only A stale.
  for (const auto& p : c.scripts.paths) {
    fs::last_write_time(p, now - std::chrono::hours(2));
    fs::last_write_time(CompiledPathFor(p), now - std::chrono::hours(1));
  }
  fs::last_write_time(src() / "A.S", now);
  compiled.clear();
  const ScriptBuildSummary again = CompileAllScripts(c, kCompileWhenStale, container, progress);
  // Only A is compiled again, and the other two are counted as up to date instead.
  EXPECT_EQ(compiled, std::vector<std::string>{"A"});
  EXPECT_EQ(again.upToDate, 2);

  compiled.clear();
  // kCompileAlways ignores timestamps and compiles all three once more.
  EXPECT_EQ(CompileAllScripts(c, kCompileAlways, container, progress).compiled, 3);
}

TEST_F(ScriptBuild, FailedScriptKeepsItsOldCompiledFileAndFailsTheBuild) {
  testing::internal::CaptureStdout();
  ASSERT_EQ(RunTool(RunBuildTool, {"build", src().string(), "-o", (src() / "game").string()}), 0);
  // The first build succeeded, so an A.CMP already exists when A.S is replaced with text that
  // cannot be converted.
  Write(src() / "A.S",
        "\xEF\xBB\xBF"
        "\xF0\x9F\x98\x80\n");  // no Shift-JIS form
  testing::internal::CaptureStderr();
  // --all compiles every script. A fails, so the status is 1 and stdout shows a FAILED row for A
  // and a failed count, but the container is still written with all three names.
  EXPECT_EQ(
      RunTool(RunBuildTool, {"build", src().string(), "-o", (src() / "game").string(), "--all"}),
      1);
  testing::internal::GetCapturedStderr();
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("FAILED     A"), std::string::npos) << out;
  EXPECT_NE(out.find("1 failed"), std::string::npos) << out;
  EXPECT_EQ(Container().names.size(), 3u);  // packed with the old A.CMP
}

TEST_F(ScriptBuild, MissingCompiledFileLeavesNoContainer) {
  ScriptNameList list;
  std::string error;
  ASSERT_TRUE(ListScriptSources(src(), list, error));
  std::vector<std::string> problems, warnings;
  // Nothing has been compiled in this fixture, so each of the three sources lacks its .CMP. The
  // result is three problems, false, and no container file.
  EXPECT_FALSE(BuildScriptContainer(list, src() / "game" / "vq_scr.vsk", problems, warnings));
  EXPECT_EQ(problems.size(), 3u);
  EXPECT_FALSE(fs::exists(src() / "game" / "vq_scr.vsk"));
}

}  // namespace
}  // namespace vesk::test
