// Control flow of the interpreter: blocks, conditions, loops, labels, calls and their limits.
#include <gtest/gtest.h>

#include "script/interpreter.h"
#include "script/interpreter_test_util.h"

namespace vesk::test {
namespace {

// v1 is the starting value of V1, lines is the construct under test, and v2 and v3 are the values
// expected in V2 and V3 afterwards.
struct IfCase {
  const char* name;
  int v1;
  std::vector<std::string> lines;
  int v2, v3;
};

class IfElseTest : public ::testing::TestWithParam<IfCase> {};

// The construct is wrapped between a line that sets V1 and a line that sets V9. A branch that runs
// off the construct's end or leaves a block open would fail the V9 or blockLevel check.
TEST_P(IfElseTest, RunsTheBranchTheConditionPicks) {
  const IfCase& c = GetParam();
  ScriptGame g;
  std::vector<std::string> lines = {"!V1=" + std::to_string(c.v1)};
  lines.insert(lines.end(), c.lines.begin(), c.lines.end());
  lines.push_back("!V9=1");
  lines.push_back("\\");
  g.Add("MAIN", lines);
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(2), c.v2);
  EXPECT_EQ(g.V(3), c.v3);
  EXPECT_EQ(g.V(9), 1) << "the record after the construct runs";
  EXPECT_EQ(g.e->interp.blockLevel, 0);
}

// A block IF followed by a block ELSE; V1 decides whether V2 or V3 ends up 1.
const std::vector<std::string> kIfBlockElseBlock = {"@IF V1=1", "{", "!V2=1", "}",
                                                    "@ELSE",    "{", "!V3=1", "}"};

// In NestedBlocks, V1=1 makes the outer IF true and the inner V1=2 false. V2 stays 0 and the outer
// block carries on to V3=2.
INSTANTIATE_TEST_SUITE_P(
    Cases, IfElseTest,
    ::testing::Values(
        IfCase{"InlineTrue", 1, {"@IF V1=1 !V2=5", "!V3=7"}, 5, 7},
        IfCase{"InlineFalseSkipsOnlyOneRecord", 0, {"@IF V1=1 !V2=5", "!V3=7"}, 0, 7},
        IfCase{"InlineCommandFalse", 0, {"@IF V1=1 @GO SKIP", "!V2=4", ":SKIP"}, 4, 0},
        IfCase{"InlineCommandTrue", 1, {"@IF V1=1 @GO SKIP", "!V2=4", ":SKIP"}, 0, 0},
        IfCase{"BlockTrueSkipsElse", 1, kIfBlockElseBlock, 1, 0},
        IfCase{"BlockFalseRunsElse", 0, kIfBlockElseBlock, 0, 1},
        IfCase{"BlockFalseElseSingle", 0, {"@IF V1=1", "{", "!V2=1", "}", "@ELSE", "!V3=3"}, 0, 3},
        IfCase{"NestedBlocks",
               1,
               {"@IF V1=1", "{", "@IF V1=2", "{", "!V2=9", "}", "!V3=2", "}"},
               0,
               2}),
    [](const auto& info) { return std::string(info.param.name); });

// Three passes take V1 from 0 to 3, adding 10 to V2 each time, after which the loop is left for
// V3=1. S801 reads 0 once the loop is finished.
TEST(Interpreter, LoopRunsItsBodyWhileTheConditionHolds) {
  ScriptGame g;
  g.Add("MAIN", {"@LOOP V1<3", "{", "!V1=V1+1", "!V2=V2+10", "}", "!V3=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 3);
  EXPECT_EQ(g.V(2), 30);
  EXPECT_EQ(g.V(3), 1);
  EXPECT_EQ(g.S(801), 0);
}

// The second GO fails and execution goes on to V3=1. The report holds a fixed prefix followed by
// the label name.
TEST(Interpreter, GoJumpsToALabelAndReportsAMissingOne) {
  ScriptGame g;
  g.Add("MAIN", {"@GO THERE", "!V1=1", ":THERE", "!V2=1", "@GO NOWHERE", "!V3=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 0);
  EXPECT_EQ(g.V(2), 1);
  EXPECT_EQ(g.V(3), 1) << "a missing label leaves the program counter where it was";
  EXPECT_TRUE(g.Reported("\x83\x89\x83\x78\x83\x8B:NOWHERE"));
}

// Ten scripts, each calling the next; every level counts on its way back.
void AddCallChain(ScriptGame& g, int depth) {
  // MAIN calls C1 once and counts in V2 only after the whole chain has returned.
  g.Add("MAIN", {"@CALL C1", "!V2=V2+1", "\\"});
  for (int i = 1; i <= depth; ++i) {
    // Script Ci copies S800 into V(10+i), so for depth 10, V11 records 1 and V20 records 10. The
    // last script makes no further call.
    std::vector<std::string> lines = {"!V1=V1+1", "!V" + std::to_string(10 + i) + "=S800"};
    if (i < depth) lines.push_back("@CALL C" + std::to_string(i + 1));
    lines.push_back("!V3=V3+1");
    lines.push_back("@RETURN");
    g.Add("C" + std::to_string(i), lines);
  }
}

TEST(Interpreter, CallsTenDeepAndReturnsThroughEveryLevel) {
  ScriptGame g;
  AddCallChain(g, 10);
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 10);
  EXPECT_EQ(g.V(3), 10);
  EXPECT_EQ(g.V(2), 1);
  EXPECT_EQ(g.V(11), 1);
  EXPECT_EQ(g.V(20), 10) << "S800 mirrors the depth";
  EXPECT_EQ(g.S(800), 0);
  EXPECT_EQ(g.e->interp.slots[0].name, "MAIN");
}

// With depth 11, C10's call to C11 is refused, so V1 stops at 10. C10 and every earlier level
// still return normally.
TEST(Interpreter, AnEleventhCallIsRefusedAndReported) {
  ScriptGame g;
  AddCallChain(g, 11);
  g.Start();
  g.RunUntilIdle();
  EXPECT_TRUE(g.Reported("more than 10 nested calls"));
  EXPECT_EQ(g.V(1), 10) << "the eleventh script never ran";
  EXPECT_EQ(g.V(2), 1) << "every caller still returned";
}

// MAIN has no caller to return to, so RETURN stops the game before V2=1 and reports the nesting
// failure.
TEST(Interpreter, ReturnAtDepthZeroStopsTheGame) {
  ScriptGame g;
  g.Add("MAIN", {"!V1=1", "@RETURN", "!V2=1", "\\"});
  g.Start();
  g.Frames(3);
  EXPECT_EQ(g.e->game.gameMode, kModeStopped);
  EXPECT_EQ(g.V(2), 0);
  // "ネストエラーでリターンできない"
  EXPECT_TRUE(g.Reported("\x83\x6C\x83\x58\x83\x67\x83\x47\x83\x89\x81\x5B\x82\xC5"));
}

// MAIN calls SUB, and SUB chains to NEXT at HERE, so V1=1 is skipped. V2 being overwritten from 99
// to 0 shows both that the line ran and that S800 was reset. MAIN2's JMP to a missing script
// reports the name and falls through to V4=1.
TEST(Interpreter, JumpAndChainReplaceTheScenarioAndEmptyTheCallStack) {
  ScriptGame g;
  g.Add("MAIN", {"@CALL SUB", "\\"});
  g.Add("SUB", {"@CHAIN NEXT:HERE"});
  g.Add("NEXT", {"!V1=1", ":HERE", "!V2=S800", "@JMP MAIN2", "\\"});
  g.Add("MAIN2", {"!V3=1", "@JMP MISSING", "!V4=1", "\\"});
  g.Start();
  g.e->vars.v[2] = 99;
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 0) << "CHAIN started at the label";
  EXPECT_EQ(g.V(2), 0) << "the call stack was emptied";
  EXPECT_EQ(g.V(3), 1);
  EXPECT_EQ(g.V(4), 1) << "a missing script continues after the command";
  EXPECT_EQ(g.e->interp.slots[0].name, "MAIN2");
  EXPECT_TRUE(g.Reported("(MISSING)"));
  EXPECT_EQ(g.e->interp.lastTrail, "MAIN2");
}

// The trail joins the loaded scripts in call order with a two-byte separator.
TEST(Interpreter, ScriptTrailListsTheCallers) {
  ScriptGame g;
  g.Add("MAIN", {"@CALL A", "\\"});
  g.Add("A", {"@CALL B"});
  g.Add("B", {"\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.e->interp.lastTrail,
            "MAIN\x81\xA8"
            "A\x81\xA8"
            "B");
  // Every load of the scenario slot leaves its trail in the developer log's sequence channel.
  const std::string toA = std::string("MAIN\x81\xA8") + "A";
  EXPECT_EQ(g.e->developerLog.sequenceChannel,
            (std::vector<std::string>{"MAIN", toA, g.e->interp.lastTrail}));
}

// CALL2 enters SIDE at PART, so V2 becomes 0 + 7 = 7, and END goes back to MAIN. The failed CALL2
// NONE is reported and the script carries on to V4=1.
TEST(Interpreter, Call2RunsASideScriptThenTheScenarioGoesOn) {
  ScriptGame g;
  g.Add("MAIN", {"!V1=1", "@CALL2 SIDE:PART", "!V3=V2", "@CALL2 NONE", "!V4=1", "\\"});
  g.Add("SIDE", {"!V2=5", ":PART", "!V2=V2+7", "@END"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(2), 7) << "the side script started at its label";
  EXPECT_EQ(g.V(3), 7);
  EXPECT_EQ(g.V(4), 1);
  EXPECT_EQ(g.S(852), 0);
  EXPECT_EQ(g.e->interp.slots[0].name, "MAIN");
  EXPECT_TRUE(g.Reported("(NONE)"));
}

// GAME, VSYNC and STOP each end the frame, so each of the four frames advances V1 by exactly one
// step.
TEST(Interpreter, StopAndGameEndTheFramesStepping) {
  ScriptGame g;
  g.Add("MAIN", {"!V1=1", "@GAME", "!V1=2", "@VSYNC", "!V1=3", "@STOP", "!V1=4", "\\"});
  g.Start();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    g.Frame();
    seen.push_back(g.V(1));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4}));
}

}  // namespace
}  // namespace vesk::test
