// Drawing emotion symbols: a quad turned edge-on, scaled and turned pictures against golden
// pictures, the back picture of a flipped symbol, and the two layers around the characters.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "support/golden.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk::test {
namespace {

constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

class SymbolDrawing : public ::testing::Test {
 protected:
  SymbolDrawing() : g(160, 120) {
    // An arrow pointing right on a two-tone card, so turns and flips are visible.
    g.AddPicture("ARROW", 40, 20, [](int x, int y) {
      const bool arrow = x >= 8 && x < 32 && std::abs(y - 10) < (32 - x) / 2 + 1;
      return arrow ? 0xFFFFFF00u : (x < 20 ? 0xFFC03030u : 0xFF3030C0u);
    });
    g.AddSolid("BAR", 40, 40, 0xFF000000u | kRed);
  }
  void Show(const std::vector<std::string>& block, int slot = 0) {
    StartSymbolDefinition(*g.e, slot, "S" + std::to_string(slot), block);
    UpdateSymbols(*g.e);
    g.Compose();
  }
  // Columns and rows of the back buffer holding a pixel of `rgb`.
  std::pair<int, int> Extent(uint32_t rgb) {
    std::set<int> columns, rows;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        if (g.Pixel(x, y) == rgb) columns.insert(x), rows.insert(y);
      }
    }
    return {static_cast<int>(columns.size()), static_cast<int>(rows.size())};
  }
  const Image& Frame() { return *GetImage(g.e->platform, kBackBuffer); }
  GraphicsGame g;
};

TEST_F(SymbolDrawing, AQuarterTurnOutOfThePlaneLeavesAtMostALine) {
  Show({"GRA:BAR", "X80,Y60,RY64,P1"});
  EXPECT_LE(Extent(kRed).first, 1);
  Show({"GRA:BAR", "X80,Y60,RX64,P1"});
  EXPECT_LE(Extent(kRed).second, 1);
  // An eighth of a turn is a narrowed picture, so the measure above sees drawing at all.
  Show({"GRA:BAR", "X80,Y60,RY32,P1"});
  const auto [columns, rows] = Extent(kRed);
  EXPECT_GE(columns, 26);
  EXPECT_LE(columns, 30);
  EXPECT_GE(rows, 40);
}

TEST_F(SymbolDrawing, ScaledTurnedAndPerspectivePicturesMatchTheirGoldens) {
  Show({"GRA:ARROW", "X80,Y60,M1500,R32,F200,P1"});
  ExpectMatchesGolden(Frame(), "symbols/scaled_turned.png");
  Show({"GRA:ARROW", "X80,Y60,D120,RY40,RX24,M2000,P1"});
  ExpectMatchesGolden(Frame(), "symbols/quad_turned.png");
}

// Half a turn about the first axis shows the card's back: the back picture, reading the right
// way; without one the front is seen mirrored.
TEST_F(SymbolDrawing, AFlippedSymbolShowsItsBackPicture) {
  Show({"GRA:ARROW", "X80,Y60,RY128,P1"});
  EXPECT_EQ(g.Pixel(65, 60), 0x3030C0u);  // mirrored front: the right half's colour on the left
  g.AddPicture("ARROW_B", 40, 20, [](int x, int) { return x < 20 ? 0xFF00FF00u : 0xFF0000FFu; });
  Show({"GRA:ARROW", "X80,Y60,RY128,P1"}, 1);
  EXPECT_EQ(g.Pixel(65, 60), kGreen);
  EXPECT_EQ(g.Pixel(95, 60), kBlue);
}

// A character from x 60 to 99, y 40 to 119: layer 0 is hidden behind it, layer 1 covers it.
TEST_F(SymbolDrawing, LayerZeroIsBehindTheCharactersAndLayerOneInFront) {
  g.AddSolid("GIRL", 40, 80, 0xFF0000FFu);
  g.AddSolid("DOT", 10, 10, 0xFF00FF00u);
  SetCharacterCount(*g.e, 1);
  SetCharacterName(*g.e, 0, "GIRL");
  SetCharacters(*g.e, kNoEffect);
  Show({"GRA:DOT", "TYPE:TOP", "Y20,X-30,P1"});  // anchored at the top centre (80, 40)
  EXPECT_EQ(g.Pixel(80, 60), kBlue);
  EXPECT_EQ(g.Pixel(50, 60), kGreen);  // beside the character it shows
  Show({"GRA:DOT", "TYPE:TOP,BACK", "Y20,P1"});
  EXPECT_EQ(g.Pixel(80, 60), kBlue);
  Show({"GRA:DOT", "TYPE:TOP", "U0,Y20,U1,P1"});
  EXPECT_EQ(g.Pixel(80, 60), kGreen);
}

// ABS2: sub-layers at their own top-left, unscaled; otherwise centred on the anchor, scaled.
TEST_F(SymbolDrawing, SubLayersDrawAtTheAnchorOrAbsolute) {
  g.AddSolid("DOT", 10, 10, 0xFF00FF00u);
  Show({"GRA:DOT", "TYPE:ABS2", "#0,1,20,30,255,3000,0", "~"});
  EXPECT_EQ(g.Pixel(20, 30), kGreen);
  EXPECT_EQ(g.Pixel(29, 39), kGreen);
  EXPECT_NE(g.Pixel(31, 41), kGreen);
  EndSymbol(*g.e, 0);
  Show({"GRA:DOT", "#0,1,20,30,255,3000,0", "~"});
  EXPECT_EQ(g.Pixel(6, 16), kGreen);  // 30 x 30 about (20, 30)
  EXPECT_EQ(g.Pixel(34, 44), kGreen);
}

}  // namespace
}  // namespace vesk::test
