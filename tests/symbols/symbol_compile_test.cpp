// The byte program of emotion-symbol definitions: each command form against its encoding, loops
// across lines, sub-layer markers, refused commands and the program limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "symbols/symbol_compile.h"

namespace vesk {
namespace {

using Bytes = std::vector<uint8_t>;

struct Case {
  std::vector<std::string> lines;
  Bytes program;
  bool ok;
};

TEST(SymbolCompile, CommandLinesBecomeTheirBytes) {
  const Case cases[] = {
      {{"P1,W2"}, {1, 1, 16, 2, 0}, true},
      {{"3"}, {1, 3, 0}, true},                                   // a bare number is a frame
      {{"P+1,P-1"}, {2, 1, 2, 0xFF, 0}, true},                    // byte additions keep 8 bits
      {{"X-10,Y=300"}, {5, 0xF6, 0xFF, 7, 0x2C, 0x01, 0}, true},  // 16-bit operands
      {{"F>2,R?3"}, {12, 2, 15, 13, 0}, true},                    // table t, register 10 + r
      {{"M,T,U,F"}, {22, 0xE8, 0x03, 17, 2, 27, 1, 10, 255, 0}, true},  // empty operands
      {{"RY+8,RX64,D500"}, {35, 8, 37, 64, 40, 0xF4, 0x01, 0}, true},
      {{"[3,P1,]"}, {18, 3, 0, 1, 1, 19, 3, 0, 0}, true},
      {{"{0,S1", "W,}"}, {20, 0, 0, 29, 1, 16, 0, 21, 3, 0, 0}, true},  // a loop over two lines
      {{"?1=5,?2-1,?3>4"}, {30, 1, 5, 0, 31, 2, 0xFF, 0xFF, 32, 3, 4, 0}, true},
      {{"Q1,H,~,E"}, {28, 1, 25, 26, 0, 0}, true},
      {{"Z5,P2"}, {0, 1, 2, 0}, false},  // unknown: the end command, the line goes on
      {{"]"}, {0, 0}, false},            // no loop open
      {{"W+1"}, {0, 0}, false},          // a wait has no add form
      {{"X>12"}, {0, 0}, false},         // tables are 0-9
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines[0]);
    SymbolCompiler compiler;
    bool ok = true;
    for (const std::string& line : c.lines) ok = compiler.AddCommandLine(line) && ok;
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(compiler.Finish(), c.program);
  }
}

TEST(SymbolCompile, SubLayerLinesCarryKeepTableAndRegisterMarkers) {
  SymbolCompiler compiler;
  // Layer 2: frame 1, x kept, y from table 3 (31003), alpha from register 4 (31014), scale 500,
  // angle -1.
  EXPECT_TRUE(compiler.AddSubLayerLine("#2,1,,>3,?4,500,-1"));
  EXPECT_EQ(compiler.Finish(),
            (Bytes{33, 2, 1, 0, 0x00, 0x7D, 0x1B, 0x79, 0x26, 0x79, 0xF4, 0x01, 0xFF, 0xFF, 0}));
  SymbolCompiler bad;
  EXPECT_FALSE(bad.AddSubLayerLine("#12,1,2,3,4,5,6"));
  EXPECT_FALSE(bad.AddSubLayerLine("#1,X,2,3,4,5,6"));
  EXPECT_EQ(bad.Finish(), (Bytes{0, 0, 0}));
}

// A definition far longer than a slot holds stops at the limit and still ends.
TEST(SymbolCompile, TheProgramStopsAtItsLimit) {
  SymbolCompiler compiler;
  std::string line = "X1";
  for (int i = 0; i < 400; ++i) line += ",X1";
  EXPECT_FALSE(compiler.AddCommandLine(line));
  const Bytes program = compiler.Finish();
  EXPECT_LE(program.size(), 1000u);
  EXPECT_GE(program.size(), 998u);
  EXPECT_EQ(program.back(), 0);
}

}  // namespace
}  // namespace vesk
