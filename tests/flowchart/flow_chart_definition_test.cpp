// Reading "seltree": the button lines, the caption layouts and the node lines, and the point
// counts of chapters and scenes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "flowchart/flow_chart_definition.h"

namespace vesk {
namespace {

// Node markers in Shift-JIS.
const std::string kChapter = "\x81\x9C", kBreak = "\x81\xA3", kScene = "\x81\x9B",
                  kPoint = "\x81\x45";

// px and py come from the seventh and eighth fields of a point line.
struct NodeCase {
  const char* what;
  std::string line;
  int kind, flag, x, y;
  std::string text, picture, extra;
  int px, py;
};

TEST(FlowChartDefinition, NodeLinesByMarker) {
  // A bad number reads as 0: X gives 0, while -4 keeps its sign and $10 is read as hex, 16.
  const NodeCase cases[] = {
      {"a chapter", kChapter + "10,20,30,ONE\\NTWO,CP02", kFlowChapter, 10, 20, 30, "ONE\\NTWO",
       "CP02", "", 0, 0},
      {"a page break", kBreak + "11", kFlowPageBreak, 11, 0, 0, "", "", "", 0, 0},
      {"a scene", kScene + "12,5,6,SCENE,BG_SC", kFlowScene, 12, 5, 6, "SCENE", "BG_SC", "", 0, 0},
      {"a point with its thumbnail", kPoint + "13,1,2,P,STORY.DUSK,TH1,300,40", kFlowPoint, 13, 1,
       2, "P", "STORY.DUSK", "TH1", 300, 40},
      {"a point with no fields", kPoint, kFlowPoint, 0, 0, 0, "", "", "", 0, 0},
      {"a bad number reads as 0", kScene + "X,-4,$10", kFlowScene, 0, -4, 16, "", "", "", 0, 0},
  };
  // Each line is parsed alone. The marker picks the kind, and flag, x, y, text and picture follow
  // in that order, then extra, px and py for a point.
  for (const NodeCase& c : cases) {
    const FlowChartDefinition d = ParseFlowChart({c.line});
    ASSERT_EQ(d.nodes.size(), 1u) << c.what;
    const FlowNode& n = d.nodes[0];
    EXPECT_EQ(n.kind, c.kind) << c.what;
    EXPECT_EQ(n.flag, c.flag) << c.what;
    EXPECT_EQ(n.x, c.x) << c.what;
    EXPECT_EQ(n.y, c.y) << c.what;
    EXPECT_EQ(n.text, c.text) << c.what;
    EXPECT_EQ(n.picture, c.picture) << c.what;
    EXPECT_EQ(n.extra, c.extra) << c.what;
    EXPECT_EQ(n.px, c.px) << c.what;
    EXPECT_EQ(n.py, c.py) << c.what;
  }
}

TEST(FlowChartDefinition, LinesThatAreNoNodeArePassedOver) {
  // Another double-byte character, a half marker at the end of the data, and plain words.
  const FlowChartDefinition d =
      ParseFlowChart({"\x81\x9A"
                      "1,2,3",
                      "\x81", "NODE,1,2", "", "EXITS"});
  // Only the four markers start a node. The lone lead byte at the end gives nothing, and EXITS is
  // not read as an EXIT: line, so exitX2 stays 0.
  EXPECT_TRUE(d.nodes.empty());
  EXPECT_EQ(d.exitX2, 0);
}

TEST(FlowChartDefinition, ButtonsAndCaptionLayouts) {
  const FlowChartDefinition d = ParseFlowChart({
      "EXIT:600,440,640,480",
      "PAGE:10,20,30,40,1,2,3,4",
      "DESC2,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15",
      "DESC 3,9,9,0",
      "DESC7,5,5,5",
  });
  EXPECT_EQ(d.exitX1, 600);
  EXPECT_EQ(d.exitY1, 440);
  EXPECT_EQ(d.exitX2, 640);
  EXPECT_EQ(d.exitY2, 480);
  // pageLeftX is the first number and pageRightY the fourth; the numbers after them fill
  // pageButtons from index 0.
  EXPECT_EQ(d.pageLeftX, 10);
  EXPECT_EQ(d.pageRightY, 40);
  EXPECT_EQ(d.pageButtons[0], 1);
  EXPECT_EQ(d.pageButtons[3], 4);
  EXPECT_EQ(d.pageButtons[4], 0) << "page buttons not given stay at 0";
  // DESC n fills captions[n - 1] with dx, dy, size triples. The 15 numbers of DESC2 make five
  // triples, the last being 13, 14, 15.
  EXPECT_EQ(d.captions[1][0].dx, 1);
  EXPECT_EQ(d.captions[1][4].dy, 14);
  EXPECT_EQ(d.captions[1][4].size, 15);
  EXPECT_EQ(d.captions[2][0].dx, 9) << "a blank may stand between DESC and its level";
  EXPECT_EQ(d.captions[2][1].dx, 0);
  EXPECT_EQ(d.captions[0][0].size, 5) << "a level other than 1-3 is level 1";
}

TEST(FlowChartDefinition, NodesPastTheLimitAreLeftOut) {
  // Five more points than kFlowNodeLimit; the list stops at the limit.
  std::vector<std::string> lines(kFlowNodeLimit + 5, kPoint + "1");
  EXPECT_EQ(ParseFlowChart(lines).nodes.size(), kFlowNodeLimit);
}

// Each point counts for the chapter, page break or scene right before it; a point before any of
// them counts nowhere.
TEST(FlowChartDefinition, PointsCountForTheNodeBeforeThem) {
  // Nodes by index: 0 is point 1, 1 the chapter, 2 a scene, 3-5 points 4-6, 6 the page break, 7
  // point 8 and 8 a scene. With flags 4, 6 and 8 opened, scene 3 gets 3 points with 2 opened, and
  // the break gets 1 of 1.
  FlowChartDefinition d =
      ParseFlowChart({kPoint + "1", kChapter + "2", kScene + "3", kPoint + "4", kPoint + "5",
                      kPoint + "6", kBreak + "7", kPoint + "8", kScene + "9"});
  const std::set<int> opened = {4, 6, 8};
  // The predicate says whether a point's flag counts as opened.
  CountFlowPoints(d, [&opened](int flag) { return opened.count(flag) != 0; });
  EXPECT_EQ(d.nodes[1].points, 0) << "the chapter";
  EXPECT_EQ(d.nodes[2].points, 3);
  EXPECT_EQ(d.nodes[2].opened, 2);
  EXPECT_EQ(d.nodes[6].points, 1) << "the page break";
  EXPECT_EQ(d.nodes[6].opened, 1);
  EXPECT_EQ(d.nodes[8].points, 0);
}

}  // namespace
}  // namespace vesk
