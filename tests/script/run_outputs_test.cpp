// The headless outputs read the interpreter's state: every variable bank and the slot-0 position.
#include <gtest/gtest.h>

#include "app/run_outputs.h"
#include "script/interpreter.h"
#include "script/interpreter_test_util.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"

namespace vesk::test {
namespace {

// The list names each bank once, and V1-V2 expands to one line per index. Output keeps the list's
// order as NAME=value lines, with F and E showing 1 for a set bit.
TEST(RunOutputs, DumpVarsReadsEveryBank) {
  ScriptGame g;
  Engine& e = *g.e;
  e.vars.v[1] = -3;
  e.vars.v[2] = 4;
  e.vars.b[7] = 200;
  SetBit(e.vars.f, 9, true);
  SetBit(e.vars.e, 999, true);
  e.vars.d[5] = 100000;
  e.vars.r[6] = -7;
  e.vars.scene[800] = 2;
  e.vars.l[3] = 11;
  e.vars.settings[58] = 42;
  std::string out, error;
  ASSERT_TRUE(FormatVariableDump(e, "V1-V2,B7,F9,E999,D5,R6,S800,L3,G58", out, error)) << error;
  EXPECT_EQ(out, "V1=-3\nV2=4\nB7=200\nF9=1\nE999=1\nD5=100000\nR6=-7\nS800=2\nL3=11\nG58=42\n");
}

TEST(RunOutputs, DumpVarsRefusesBadItems) {
  ScriptGame g;
  // Each list breaks one rule: an index past its bank (V10000, G100), an unknown letter, bare
  // digits, a range across two banks, a range running backwards, or a letter with no index. Every
  // refusal must also fill `error`.
  for (const char* list : {"V10000", "X1", "12", "V3-S4", "V5-V2", "G100", "V"}) {
    std::string out, error;
    EXPECT_FALSE(FormatVariableDump(*g.e, list, out, error)) << list;
    EXPECT_FALSE(error.empty());
  }
}

TEST(RunOutputs, StateNamesTheScenarioPositionAndCallDepth) {
  ScriptGame g;
  g.Add("MAIN", {"@CALL SUB", "\\"});
  g.Add("SUB", {"!V1=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  // MAIN's @CALL leaves slot 0 inside SUB at one call level, so the JSON must name SUB rather than
  // MAIN and carry the live pc of slot 0.
  std::string json = FormatStateJson(*g.e);
  EXPECT_NE(json.find("\"script\": \"SUB\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"pc\": " + std::to_string(g.e->interp.slots[0].pc)), std::string::npos);
  EXPECT_NE(json.find("\"callDepth\": 1"), std::string::npos) << json;
}

TEST(RunOutputs, PlayReportsUnimplementedCommandsAtExit) {
  auto r = RunVesk(std::string("play --headless --frames 2 --report-unimplemented '") +
                   vesk::test::DemoDir() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  // After the line that names the installed font face.
  const std::string out =
      r.output.substr(r.output.rfind("vesk: font ", 0) == 0 ? r.output.find('\n') + 1 : 0);
  // The font line is dropped only when the output starts with it, since rfind at position 0 acts
  // as a starts-with test; the report must then open the remaining text.
  EXPECT_EQ(out.rfind("unimplemented:", 0), 0u) << r.output;
}

}  // namespace
}  // namespace vesk::test
