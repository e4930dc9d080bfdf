// Whole-engine scene runs: a background set, a layout of five sprite-set characters, objects at
// each level and the overlay at each level, checked on the dumped layer stack and on pixels.
#include <gtest/gtest.h>

#include <vector>

#include "scene_game.h"

namespace vesk::test {
namespace {

constexpr uint32_t kObject = 0xFFFFFF40;
constexpr uint32_t kBody1 = 0xFFD08060;

// Pictures and definitions shared by the scene runs: a 160x120 room with a window part, two
// bodies with a face part, and an object.
void AddScenePictures(SceneGame& g) {
  g.Picture("ROOM", 160, 120, [](int x, int y) {
    return 0xFF000030u | uint32_t(x * 255 / 159) << 16 | uint32_t(y * 2) << 8;
  });
  g.Picture("WIN", 30, 20,
            [](int x, int y) { return (x / 5 + y / 5) % 2 ? 0xFFE0E0FFu : 0xFF202060u; });
  auto body = [](uint32_t colour) {
    return [colour](int x, int y) {
      return y >= 16 || (x - 12) * (x - 12) + (y - 10) * (y - 10) < 100 ? colour : 0u;
    };
  };
  g.Picture("B1", 24, 64, body(kBody1));
  g.Picture("B2", 24, 64, body(0xFF6080D0));
  g.Picture("FA", 8, 4, [](int, int) { return 0xFF202020u; });
  g.Picture("OB", 10, 10, [](int, int) { return kObject; });
  g.Source("_SPRSET", "#RULE_SPR\nPREFIX:C,\n{\nBODY:1,B1\nBODY:2,B2\nFACE:A,FA,8,8\n}\n#END\n");
  g.Source("_BGSET", "#RULE_BG\n#ROOM\nROOM\nWIN,110,8\n#END\n");
}

// The scene with the overlay (blue at half alpha) at `level`; objects at levels 1, 2 and 3.
std::string SceneScript(int level) {
  return "@SET_SPR X,16,48,80,112,144\n"
         "@BG #ROOM,0\n"
         "@SPR #C1A,#C2A,#C1A,#C2A,#C1A,0\n"
         "@OBJ_SET 0,OB,4,30,0\n!S200=1\n"
         "@OBJ_SET 1,OB,40,30,0\n"
         "@OBJ_SET 2,OB,70,30,0\n!S216=3\n"
         "@OVR S00F8,0\n!S18=" +
         std::to_string(level) + "\n@SLEEP 30000\n";
}

TEST(SceneScenario, LayerStackDumpNamesEveryLayerInDrawOrder) {
  SceneGame g(160, 120);
  AddScenePictures(g);
  g.Source("_START", SceneScript(0));
  g.Build();
  RunResult r = g.Play(3, g.ShotOption(2, "scene"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string state = g.State();
  EXPECT_NE(state.find("\"background\":{\"name\":\"#ROOM\",\"mode\":0,\"zoom\":0,\"centreX\":0,"
                       "\"centreY\":0,\"parts\":[{\"name\":\"WIN\",\"x\":110,\"y\":8}]}"),
            std::string::npos)
      << state;
  EXPECT_NE(state.find("\"characters\":{\"count\":5,\"pattern\":0,"), std::string::npos) << state;
  // Pattern 0 with five characters draws 0 4 1 3 2, back to front.
  const int centres[5] = {16, 48, 80, 112, 144};
  size_t previous = 0;
  for (int q : {0, 4, 1, 3, 2}) {
    const std::string body = q % 2 ? "2" : "1";
    const std::string entry = "{\"slot\":" + std::to_string(q) + ",\"name\":\"#C" + body +
                              "A\",\"body\":\"B" + body +
                              "\",\"x\":" + std::to_string(centres[q] - 12) +
                              ",\"y\":56,\"width\":24,\"height\":64,\"alpha\":255,\"dx\":0,"
                              "\"dy\":0,\"parts\":[{\"name\":\"FA\",\"x\":8,\"y\":8}]}";
    const size_t at = state.find(entry);
    ASSERT_NE(at, std::string::npos) << entry << "\n" << state;
    EXPECT_GT(at, previous) << "slot " << q << " out of draw order";
    previous = at;
  }
  const int objectX[3] = {4, 40, 70};
  for (int k = 0; k < 3; ++k) {
    const std::string object = "{\"slot\":" + std::to_string(k) +
                               ",\"name\":\"OB\",\"level\":" + std::to_string(k + 1) +
                               ",\"x\":" + std::to_string(objectX[k]) + ",\"y\":30,\"alpha\":255}";
    EXPECT_NE(state.find(object), std::string::npos) << object << "\n" << state;
  }
  EXPECT_NE(state.find("\"overlay\":{\"name\":\"S00F8\",\"colour\":\"0000F080\",\"level\":0}"),
            std::string::npos)
      << state;
  g.ExpectGolden("scene", "scene_overlay0");
}

// Where the overlay sits decides which layers it tints: the background always; objects at
// level 1 and the characters from level 0 up; objects at levels 2 and 3 only at level 2.
TEST(SceneScenario, OverlayLevelsTintTheLayersBelowThem) {
  struct Case {
    int level;
    bool object1, character, object2, object3;
  };
  for (const Case& c : {Case{1, false, false, false, false}, Case{0, true, true, false, false},
                        Case{2, true, true, true, true}}) {
    SceneGame g(160, 120);
    AddScenePictures(g);
    g.Source("_START", SceneScript(c.level));
    g.Build();
    RunResult r = g.Play(3, g.ShotOption(2, "scene"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(g.State().find("\"level\":" + std::to_string(c.level) + "}"), std::string::npos);
    auto tinted = [&](int x, int y, uint32_t colour) {
      return g.Rgb("scene", x, y) != (colour & 0xFFFFFF);
    };
    EXPECT_EQ(tinted(8, 34, kObject), c.object1) << c.level;
    EXPECT_EQ(tinted(80, 100, kBody1), c.character) << c.level;
    EXPECT_EQ(tinted(44, 34, kObject), c.object2) << c.level;
    EXPECT_EQ(tinted(74, 34, kObject), c.object3) << c.level;
    EXPECT_NE(g.Rgb("scene", 100, 45) & 0xFF, 0x30u) << "the background is always below";
  }
}

// BRING counts in steps of a quarter of the size, ZOOM_SPR in percent; both draw around the
// character's centre.
TEST(SceneScenario, BringAndZoomSprDrawTheRightSize) {
  SceneGame g(160, 120);
  g.Picture("P", 20, 40, [](int, int) { return 0xFFFF0000u; });
  g.Source("_START",
           "@CHAR 0,P,40,0\n@CHAR 1,P,120,0\n@BRING FAST,2\n@ZOOM_SPR 1,50,0\n@SLEEP 30000\n");
  g.Build();
  RunResult r = g.Play(3, g.ShotOption(2, "zoom"));
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string state = g.State();
  EXPECT_NE(state.find("\"slot\":0,\"name\":\"P\",\"body\":\"P\",\"x\":30,\"y\":80,\"width\":20,"
                       "\"height\":40,\"alpha\":255,\"zoom\":150"),
            std::string::npos)
      << state;
  EXPECT_NE(state.find("\"slot\":1,\"name\":\"P\",\"body\":\"P\",\"x\":110,\"y\":80,\"width\":20,"
                       "\"height\":40,\"alpha\":255,\"zoom\":50"),
            std::string::npos)
      << state;
  // 150%: 30 x 60 around (40, 100); 50%: 10 x 20 around (120, 100).
  struct Edge {
    int x, y;
    bool red;
  };
  for (const Edge& p :
       {Edge{24, 75, false}, Edge{25, 75, true}, Edge{54, 75, true}, Edge{55, 75, false},
        Edge{40, 69, false}, Edge{40, 70, true}, Edge{114, 95, false}, Edge{115, 95, true},
        Edge{124, 95, true}, Edge{125, 95, false}, Edge{120, 89, false}, Edge{120, 90, true}}) {
    EXPECT_EQ(g.Rgb("zoom", p.x, p.y) == 0xFF0000u, p.red) << p.x << "," << p.y;
  }
}

}  // namespace
}  // namespace vesk::test
