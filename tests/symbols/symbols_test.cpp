// Emotion symbols on an engine without a script: definitions started from their lines, run
// frame by frame and drawn into the back buffer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk::test {
namespace {

using Lines = std::vector<std::string>;

class Symbols : public ::testing::Test {
 protected:
  Symbols() : g(160, 120) {}
  SymbolSlot& Slot(int i = 0) { return g.e->symbols.slots[static_cast<size_t>(i)]; }
  void Start(const Lines& block, int slot = 0, const std::string& name = "TEST") {
    StartSymbolDefinition(*g.e, slot, name, block);
  }
  // Runs `frames` frames of updates.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) UpdateSymbols(*g.e);
  }
  GraphicsGame g;
};

TEST_F(Symbols, NumberedPicturesTakeTheirDigitsFromTheCount) {
  g.AddSolid("SWEAT01", 4, 4, 0xFF0000FFu);
  Start({"GRA_C:SWEAT,12"});
  ASSERT_EQ(Slot().frames.size(), 12u);
  EXPECT_EQ(Slot().frames[0].name, "SWEAT01");
  EXPECT_EQ(Slot().frames[11].name, "SWEAT12");
  EXPECT_NE(Slot().frames[0].image, kNoHandle);
  EXPECT_EQ(Slot().frames[1].image, kNoHandle);  // missing: that frame stays empty
  Start({"GRA_C:SWEAT,9"}, 0, "OTHER");
  ASSERT_EQ(Slot().frames.size(), 9u);
  EXPECT_EQ(Slot().frames[0].name, "SWEAT1");
  EXPECT_EQ(Slot().frames[8].name, "SWEAT9");
}

// Each frame reads the table once; the `]` of a forever loop lets one frame pass.
TEST_F(Symbols, TablesCycleBackAndForthOrStayOnTheLastValue) {
  const struct {
    const char* table;
    std::vector<int> reads;
  } cases[] = {
      {"TABLE0R,1,2,3", {1, 2, 3, 2, 1, 2, 3, 2, 1}},
      {"TABLE0S,1,2,3", {1, 2, 3, 3, 3}},
      {"TABLE,4,5", {4, 5, 4, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    Start({c.table, "[0,X>0,]"}, 0, c.table);
    for (int want : c.reads) {
      Run(1);
      EXPECT_EQ(Slot().x, want);
    }
  }
}

// [3,P1,W2,P2,W2,] shows 1 and 2 three times and ends; with [0 it never ends.
TEST_F(Symbols, RepeatsRunTheirCountOrForever) {
  Start({"[3,P1,W2,P2,W2,]"});
  std::vector<int> shown;
  int frames = 0;
  for (; Slot().state != 0 && frames < 100; ++frames) {
    Run(1);
    if (shown.empty() || shown.back() != Slot().frame) shown.push_back(Slot().frame);
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 1, 2, 1, 2}));
  EXPECT_EQ(frames, 3 * 4 * 2 + 1);  // each P and W holds two frames; the end takes one
  Start({"[0,P1,W2,P2,W2,]"}, 0, "FOREVER");
  Run(1000);
  EXPECT_EQ(Slot().state, 1);
}

TEST_F(Symbols, ValuesAreLimitedOrWrapped) {
  const struct {
    const char* line;
    int SymbolSlot::*field;
    int want;
  } cases[] = {
      {"F200,F+100", &SymbolSlot::alpha, 255}, {"F50,F-100", &SymbolSlot::alpha, 0},
      {"R100,R+200", &SymbolSlot::angle, 44},  {"RY250,RY+10", &SymbolSlot::angleY, 4},
      {"X32767,X+1", &SymbolSlot::x, -32768},  {"M,M-250", &SymbolSlot::scale, 750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    Start({c.line, "~"}, 0, c.line);
    Run(1);
    EXPECT_EQ(Slot().*c.field, c.want);
  }
}

TEST_F(Symbols, RegistersAndSubLayersTakeTablesAndRegisters) {
  Start({"TABLE2,7,9", "?1=5,?1+3,?2>2,?3?1", "#4,2,,?1,>2,500,-1", "~"});
  Run(1);
  EXPECT_EQ(Slot().registers[1], 8);
  EXPECT_EQ(Slot().registers[2], 7);
  EXPECT_EQ(Slot().registers[3], 8);
  const SymbolSubLayer& l = Slot().subLayers[4];
  EXPECT_EQ(l.frame, 2);
  EXPECT_EQ(l.x, 0);
  EXPECT_EQ(l.y, 8);
  EXPECT_EQ(l.alpha, 9);
  EXPECT_EQ(l.scale, 500);
  EXPECT_EQ(l.angle, 255);
}

// DEVOTE holds the script until the symbol ends; CLICK until a click completes it; H releases
// it early and keeps the last picture up.
TEST_F(Symbols, PausesHoldTheScriptUntilTheSymbolLetsGo) {
  Start({"TYPE:DEVOTE", "P1,W5"});
  EXPECT_EQ(g.e->game.emotionBlocking, 1);
  Run(10);
  EXPECT_EQ(g.e->game.emotionBlocking, 0);
  EXPECT_EQ(Slot().state, 0);

  Start({"TYPE:CLICK", "P1,W50,H,P2"}, 1, "CLICKED");
  EXPECT_EQ(g.e->game.emotionBlocking, 2);
  CompleteSymbols(*g.e);
  EXPECT_EQ(g.e->game.emotionBlocking, 0);
  EXPECT_EQ(Slot(1).state, 2);
  EXPECT_EQ(Slot(1).frame, 1);

  // A CLICK symbol that never lets go is let go by the click all the same.
  Start({"TYPE:CLICK", "[0,P1,]"}, 2, "ENDLESS");
  CompleteSymbols(*g.e);
  EXPECT_EQ(g.e->game.emotionBlocking, 0);
  EXPECT_EQ(Slot(2).state, 1);
}

// Ending stops only the shake the symbol started: a SHAKE of the script still runs out and
// releases the script.
TEST_F(Symbols, TheSymbolShakeLastsUntilStoppedAndLeavesAScriptShakeAlone) {
  Start({"Q1,W3,Q0,W3"});
  Run(1);
  EXPECT_EQ(g.e->effects.shake.kind, 4);
  Run(3);
  EXPECT_EQ(g.e->effects.shake.kind, 0);
  Start({"Q1,W20"}, 1, "SHAKER");
  Run(1);
  EndSymbol(*g.e, -1);
  EXPECT_EQ(g.e->effects.shake.kind, 0);
  StartShake(*g.e, 0, 10, 40);
  Start({"Q1,E"}, 2, "LATE");
  Run(1);
  EXPECT_EQ(g.e->effects.shake.kind, 1);
  EXPECT_EQ(g.e->game.effectBusy, 1);
}

TEST_F(Symbols, TheSameDefinitionAgainDoesNothingWhilePlaying) {
  Start({"P1,P2,P3,P4"}, 0, "SAME");
  Run(3);
  const size_t pc = Slot().pc;
  StartSymbol(*g.e, "same", 0, false);
  EXPECT_EQ(Slot().pc, pc);
  StartSymbol(*g.e, "", 0, false);
  EXPECT_EQ(Slot().state, 0);
  EXPECT_TRUE(Slot().current.empty());
}

// A frames-behind catch-up runs the updates the late frames missed.
TEST_F(Symbols, ALateFrameCatchesUp) {
  Start({"[0,X+1,]"});
  g.e->sys.framesBehind = 3;
  Run(1);
  EXPECT_EQ(Slot().x, 4);
}

}  // namespace
}  // namespace vesk::test
