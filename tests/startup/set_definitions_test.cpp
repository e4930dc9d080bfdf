/*
 * Tests that expand set-definition blocks into alias lines. The parameterised cases give
 * BuildSetDefinitions one list of source lines each and compare the sprite alias list it produces.
 * Inside braces, each combination of BODY, FACE, PARTS and PARTS2 entries becomes a header, made
 * of "#", the prefix name and the entry keys, followed by the prefix text joined to each value.
 * Lines outside blocks pass through unchanged. Further tests cover how the prefix list grows and
 * resets between sprite and background passes, the body limit with its single report, and
 * ExtractAliasNames.
 */
#include "startup/set_definitions.h"

#include <gtest/gtest.h>

#include "core/engine.h"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// One expansion case: `what` is printed when the case fails, `input` holds the source lines, and
// `expected` is the whole sprite alias list.
struct SetCase {
  const char* what;
  Lines input;
  Lines expected;
};

class SetExpansionTest : public ::testing::TestWithParam<SetCase> {};

// Reports are quiet here, so only the alias output is compared.
TEST_P(SetExpansionTest, ExpandsBlocks) {
  Engine e;
  e.reports.quiet = true;
  BuildSetDefinitions(e, GetParam().input, kSpriteSets);
  EXPECT_EQ(e.startup.sets.spriteAliases, GetParam().expected) << GetParam().what;
}

// First case traced: PREFIX:A,CH_A_ gives the name A and the text CH_A_. Bodies 1 and 2 times
// faces X and Y give four combinations, in body-major order: #A1X, #A1Y, #A2X, #A2Y. Each header
// is followed by CH_A_ plus the body value, then CH_A_ plus the face value. #RULE_SPR is outside
// the block and passes through first.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetExpansionTest,
    ::testing::Values(
        SetCase{"bodies x faces",
                {"#RULE_SPR", "PREFIX:A,CH_A_", "{", "BODY:1,B1", "BODY:2,B2", "FACE:X,FX",
                 "FACE:Y,FY", "}"},
                {"#RULE_SPR", "#A1X", "CH_A_B1", "CH_A_FX", "#A1Y", "CH_A_B1", "CH_A_FY", "#A2X",
                 "CH_A_B2", "CH_A_FX", "#A2Y", "CH_A_B2", "CH_A_FY"}},
        SetCase{"numbers follow a value when either is nonzero",
                {"PREFIX:A,P_", "{", "BODY:1,B1,0,120", "FACE:X,FX,-5,0", "}"},
                {"#A1X", "P_B1,0,120", "P_FX,-5,0"}},
        SetCase{"bodies x faces x parts; an empty part value adds no line",
                {"PREFIX:A,P_", "{", "BODY:1,B1", "FACE:X,FX", "PARTS:M,PM", "PARTS:N,", "}"},
                {"#A1XM", "P_B1", "P_FX", "P_PM", "#A1XN", "P_B1", "P_FX"}},
        SetCase{"bodies x faces x parts x second parts",
                {"PREFIX:A,P_", "{", "BODY:1,B1", "FACE:X,FX", "PARTS:M,PM", "PARTS:N,",
                 "PARTS2:S,QS", "PARTS2:T,", "}"},
                {"#A1XMS", "P_B1", "P_FX", "P_PM", "P_QS", "#A1XMT", "P_B1", "P_FX", "P_PM",
                 "#A1XNS", "P_B1", "P_FX", "P_QS", "#A1XNT", "P_B1", "P_FX"}},
        SetCase{"without faces every part is emitted, an empty one too",
                {"PREFIX:A,P_", "{", "BODY:1,B1", "PARTS:M,PM", "PARTS:N,", "}"},
                {"#A1M", "P_B1", "P_PM", "#A1N", "P_B1", "P_"}},
        SetCase{"a body alone emits nothing", {"PREFIX:A,P_", "{", "BODY:1,B1", "}"}, {}},
        SetCase{"a body outside braces is emptied by the next block",
                {"PREFIX:A,P_", "BODY:9,B9", "{", "BODY:1,B1", "FACE:X,FX", "}"},
                {"#A1X", "P_B1", "P_FX"}},
        SetCase{"comments, lower case, blanks and hand-written aliases",
                {"  prefix:a,p_", "{", "body:1,b1", "BODY:2,B2 // old", "; FACE:Z,FZ", "face:x,fx",
                 "IGNORED INSIDE", "}", "#HAND", "  PIC,10,20"},
                {"#A1X", "P_B1", "P_FX", "#HAND", "  PIC,10,20"}},
        SetCase{"skipped regions; the PASS_END line itself passes through",
                {"PASS_START", "#GONE", "PREFIX:Z,Z_", "PASS_END", "PREFIX:A,P_", "{", "BODY:1,B1",
                 "FACE:X,FX", "}"},
                {"PASS_END", "#A1X", "P_B1", "P_FX"}},
        SetCase{"the last prefix before the closing brace is the block's",
                {"PREFIX:A,P_", "{", "BODY:1,B1", "FACE:X,FX", "PREFIX:B,Q_", "}"},
                {"#B1X", "Q_B1", "Q_FX"}}));

// Prefixes pile up across a sprite pass and then a background pass. The background pass writes
// only backgroundAliases, while spriteAliases keeps its 6 lines: 2 combinations of 3 lines each.
TEST(SetDefinitionsTest, PrefixListGrowsFromSpritesToBackgrounds) {
  Engine e;
  BuildSetDefinitions(e, {"PREFIX:A,P_", "{", "BODY:1,B1", "BODY:2,B2", "FACE:X,FX", "}"},
                      kSpriteSets);
  BuildSetDefinitions(e, {"PREFIX:G,G_", "{", "BODY:3,B3", "PARTS:M,PM", "}"}, kBackgroundSets);
  ASSERT_EQ(e.startup.sets.prefixes.size(), 2u);
  EXPECT_EQ(e.startup.sets.prefixes[0].name, "A");
  EXPECT_EQ(e.startup.sets.prefixes[0].bodies, (Lines{"1", "2"}));
  EXPECT_EQ(e.startup.sets.prefixes[1].bodies, (Lines{"3"}));
  EXPECT_EQ(e.startup.sets.backgroundAliases, (Lines{"#G3M", "G_B3", "G_PM"}));
  EXPECT_EQ(e.startup.sets.spriteAliases.size(), 6u);  // not touched by the background pass

  BuildSetDefinitions(e, {"PREFIX:C,C_"}, kSpriteSets);  // a new sprite pass starts over
  ASSERT_EQ(e.startup.sets.prefixes.size(), 1u);
  EXPECT_EQ(e.startup.sets.prefixes[0].name, "C");
}

// Of 305 bodies, only kMaxSetBodies are kept. Each kept body with the one part yields a header, a
// body line and a part line, hence kMaxSetBodies * 3 aliases. Exactly one report is expected, and
// it must contain "300".
TEST(SetDefinitionsTest, BlockCapacityIsEnforcedWithAReport) {
  Engine e;
  e.reports.quiet = true;
  Lines lines = {"PREFIX:A,P_", "{"};
  for (int i = 0; i < 305; ++i) lines.push_back("BODY:" + std::to_string(i) + ",B");
  lines.insert(lines.end(), {"PARTS:M,PM", "}"});
  BuildSetDefinitions(e, lines, kSpriteSets);
  EXPECT_EQ(e.startup.sets.spriteAliases.size(), kMaxSetBodies * 3);
  EXPECT_EQ(e.startup.sets.prefixes[0].bodies.size(), kMaxSetBodies);
  ASSERT_EQ(e.reports.lines.size(), 1u);
  EXPECT_NE(e.reports.lines[0].find("300"), std::string::npos);
}

// Only lines starting with "#" count as names, and the two section headers passed in are skipped.
// Nothing is taken from "#END" on, so "#AFTER" is left out.
TEST(SetDefinitionsTest, AliasNamesSkipSectionHeadersAndStopAtEnd) {
  const Lines aliases = {"#RULE_SPR", "#A1X", "P_B1", "#RULE_SPR2",
                         "#HAND",     "PIC",  "#END", "#AFTER"};
  EXPECT_EQ(ExtractAliasNames(aliases, "#RULE_SPR", "#RULE_SPR2"), (Lines{"#A1X", "#HAND"}));
}

}  // namespace
}  // namespace vesk
