// The compiled file layout: writing, reading back, and refusing files that lie about their size.
#include <gtest/gtest.h>

#include "compiler_test_util.h"
#include "script/compiled_script.h"
#include "script/disassembler.h"

namespace vesk::test {
namespace {

TEST(CompiledScript, LayoutOfHeaderTablesAndNames) {
  const Compiled c = CompileText({":go", "@SE a"});
  const std::vector<uint8_t> file = WriteCompiledScript(c.script);
  const std::vector<uint8_t> expected = {
      // body size 23, code size 16, 1 string, 1 label, 2 source lines, 0
      23,  0, 0,   0,   16, 0, 0, 0, 1, 0, 1, 0, 2, 0, 0, 0, 0, 0, 2, 7, 0,  // :go
      1,   0, 3,   21,  0,  0,                                               // @SE a
      2,   0, 1,   31,                                                       // @end
      0,                                                                     // end of code
      5,   0,                                                                // label position
      'A', 0, 'G', 'O', 0,  // strings, then label names
  };
  EXPECT_EQ(file, expected);

  CompiledScript back;
  std::string error;
  ASSERT_TRUE(ReadCompiledScript(file, back, error)) << error;
  EXPECT_EQ(back.code, c.script.code);
  EXPECT_EQ(back.strings, c.script.strings);
  EXPECT_EQ(back.labelNames, c.script.labelNames);
  EXPECT_EQ(back.labelPositions, c.script.labelPositions);
  EXPECT_EQ(back.sourceLineCount, 2);
}

TEST(CompiledScript, ReaderRefusesEveryTruncation) {
  const std::vector<uint8_t> file = WriteCompiledScript(CompileText({":go", "@SE a"}).script);
  for (size_t n = 0; n < file.size(); ++n) {
    CompiledScript out;
    std::string error;
    EXPECT_FALSE(ReadCompiledScript(std::span(file).first(n), out, error)) << n;
    EXPECT_FALSE(error.empty());
  }
}

TEST(CompiledScript, ReaderRefusesOversizedCountsAndStrayLabels) {
  const std::vector<uint8_t> good = WriteCompiledScript(CompileText({":go"}).script);
  auto with = [&](size_t at, uint8_t v) {
    auto b = good;
    b[at] = v;
    CompiledScript out;
    std::string error;
    return ReadCompiledScript(b, out, error);
  };
  EXPECT_FALSE(with(6, 1));                // code size 65536 + ...: over the interpreter's buffer
  EXPECT_FALSE(with(11, 1));               // 257 labels
  EXPECT_FALSE(with(16 + good[4], 0x40));  // label position beyond the code area
}

TEST(CompiledScript, ExpressionsReadBack) {
  const Compiled c = CompileText({"!V1=1+300*70000-[F2]&$FF<>S3|G4>=Q5"});
  const auto& body = c.records[0].body;
  EXPECT_EQ(DisassembleExpression(body.data() + 1, body.size() - 1),
            "V1 = 1 + 300 * 70000 - [ F2 ] & 255 <> S3 | G4 >= Q5");
}

}  // namespace
}  // namespace vesk::test
