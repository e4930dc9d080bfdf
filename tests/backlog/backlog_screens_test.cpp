// The two backlog screens on a whole engine in this process: the in-window backlog's order, its
// wheel limits, its scene changes and their undoing, when it refuses to open; the full-screen
// backlog's rows, hover map, knob arithmetic and button style; the lists' own lifetime.
#include <gtest/gtest.h>

#include "backlog/backlog.h"
#include "choice/choice_game.h"
#include "core/skipping.h"
#include "graphics/scene_cells.h"
#include "saves/saves.h"
#include "window/message_window.h"
#include "window/window_cells.h"

namespace vesk::test {
namespace {

class BacklogGame : public ChoiceGame {
 public:
  BacklogGame() {
    for (const char* name : {"LIVE", "B1", "B2", "B3"}) Solid(name, 64, 48, 0xFF204060u);
    Solid("GIRL", 20, 40, 0xFFF0A0C0u);
    Solid("BOY", 20, 40, 0xFF80C0F0u);
    Add("MAIN", {"!S1=1", "@BG LIVE,0", "@SPR BOY,0", "live", "\\"});
    Start();
    RunUntilIdle();
  }
  std::string Background() const { return e->graphics.background.name; }
};

TEST(PageBacklog, ShowsTheNewestPageFirstAndStopsAtTheOldest) {
  BacklogGame g;
  Engine& e = *g.e;
  for (const char* bg : {"B1", "B2", "B3"}) AddBacklogPage(e.backlog, bg, bg, "", ",");
  OpenPageBacklog(e);
  EXPECT_EQ(e.game.overlayScreen, kOverlayBacklogWindow);
  std::vector<std::string> seen = {g.Background()};
  for (int i = 0; i < 3; ++i) {
    PageBacklogWheel(e, 1);
    seen.push_back(g.Background());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"B3", "B2", "B1", "B1"}));
  EXPECT_EQ(e.message.pageLines, std::vector<std::string>{"B1"});
  PageBacklogClick(e, true, false);  // a left click is a step toward the newest
  PageBacklogWheel(e, -1);
  EXPECT_EQ(g.Background(), "B3");
  PageBacklogWheel(e, -1);  // past the newest: closed, the live page back
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone);
  EXPECT_EQ(g.Background(), "LIVE");
  EXPECT_EQ(e.message.pageLines, std::vector<std::string>{"live"});
  EXPECT_EQ(e.game.yieldRequest, 0);
}

// A zoomed page zooms the background and lays out its own characters; closing ends the zoom the
// live scene did not have and brings the live characters back, or none when there were none.
TEST(PageBacklog, ZoomAndCharactersOfThePageAreUndoneOnClosing) {
  BacklogGame g;
  Engine& e = *g.e;
  AddBacklogPage(e.backlog, "zoomed", "B1,512,3000,4000", "GIRL,BOY,12", "A,");
  AddBacklogPage(e.backlog, "plain", "B2", "", ",");
  OpenPageBacklog(e);
  EXPECT_EQ(e.graphics.characterCount, 0);  // the newest page had none: BOY is gone
  PageBacklogWheel(e, 1);
  EXPECT_NE(g.S(kCellBackgroundMode), kBgPlain);
  EXPECT_EQ(g.S(kCellZoom), 512);
  EXPECT_EQ(g.S(kCellZoomCentreX), 3000);
  EXPECT_EQ(e.graphics.characterCount, 2);
  EXPECT_EQ(e.graphics.layoutNames[1], "BOY");
  EXPECT_EQ(e.graphics.layoutScriptLine, 12);
  EXPECT_EQ(e.message.speaker, "A");
  PageBacklogClick(e, false, true);
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone);
  EXPECT_EQ(g.S(kCellBackgroundMode), kBgPlain);
  EXPECT_EQ(g.S(kCellZoom), 0);
  EXPECT_EQ(e.graphics.characterCount, 1);
  EXPECT_EQ(e.graphics.layoutNames[0], "BOY");
  EXPECT_EQ(e.message.speaker, "");

  ClearCharacters(e, kNoEffect);
  OpenPageBacklog(e);
  PageBacklogWheel(e, 1);
  ClosePageBacklog(e);
  EXPECT_EQ(e.graphics.characterCount, 0) << "the page's characters stayed on the live scene";
}

TEST(PageBacklog, OpensOnlyWithPagesInThePlayModesAndNoOtherScreen) {
  BacklogGame g;
  Engine& e = *g.e;
  OpenPageBacklog(e);
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone) << "no page to show";
  AddBacklogPage(e.backlog, "one", "B1", "", ",");
  e.game.gameMode = kModeViewer;
  OpenPageBacklog(e);
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone);
  e.game.gameMode = kModeScript;
  OpenListBacklog(e);
  OpenPageBacklog(e);
  EXPECT_EQ(e.game.overlayScreen, kOverlayBacklogFull);
  CloseListBacklog(e);
  e.vars.scene[kCellMenuPermission] = 3;
  OpenListBacklog(e);
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone);
}

class ListGame : public BacklogGame {
 public:
  ListGame() {
    e->vars.scene[window_cell::kGlyphWidth] = 20;  // rows of 200 / 20 * 2 - 2 = 18 bytes
    BacklogLayout& l = e->settings.backlog;
    l = BacklogLayout{};
    l.barX = 300, l.barY = 20, l.knobTop = 30, l.knobTravel = 100, l.upY = 0, l.downY = 150;
    l.textX = 40, l.textY = 20, l.textWidth = 200, l.textHeight = 100, l.voiceIconX = 10;
    e->systemDefinition.backlogExit = DefRect{300, 200, 340, 220};
    Solid("sys_bl_up1", 16, 16, 0xFF0000FFu);
    Solid("sys_bl_end1", 40, 20, 0xFFFF0000u);
    Solid("sys_bl_vr1", 20, 20, 0xFFFFFF00u);
    Solid("sys_bl_om", 24, 24, 0xFF00FF00u);
    LoadWindowParts(*e);
    for (int i = 1; i <= 4; ++i) {
      AddBacklogPage(e->backlog, "page " + std::to_string(i), "B1", "", "N,V" + std::to_string(i));
    }
  }
  int HoverAt(int x, int y) {
    e->sys.pointerX = x;
    e->sys.pointerY = y;
    ListBacklogHover(*e);
    return e->backlogView.list.hovered;
  }
};

// lineHeight 0 means rows of 40: (100 - 20) / 40 = 2 rows; the 8 lines show their last two.
TEST(ListBacklog, RowsOfFortyAndTheNewestLinesFirst) {
  ListGame g;
  OpenListBacklog(*g.e);
  const ListBacklogState& l = g.e->backlogView.list;
  EXPECT_EQ(l.lineHeight, 40);
  EXPECT_EQ(l.rows, 2);
  ASSERT_EQ(l.lines.size(), 8u);
  EXPECT_EQ(l.rowVoices, (std::vector<std::string>{"V4", ""}));
  EXPECT_EQ(l.knobOffset, 100);
  for (int i = 0; i < 10; ++i) ListBacklogWheel(*g.e, 1);
  EXPECT_EQ(g.e->backlogView.offset, 7);  // the oldest line in the top row, no further
  EXPECT_EQ(l.knobOffset, 0);
  EXPECT_EQ(l.rowVoices, (std::vector<std::string>{"V1", ""}));
  ListBacklogWheel(*g.e, -1);
  EXPECT_EQ(l.knobOffset, 100 * 1 / 6);
}

TEST(ListBacklog, HoverFindsTheBarButtonsExitAndVoiceIcons) {
  ListGame g;
  OpenListBacklog(*g.e);
  struct Case {
    int x, y, item;
  } cases[] = {
      {305, 60, kHoverBar},   {305, 10, kHoverNone},  {305, 25, kHoverUp},
      {305, 175, kHoverDown}, {320, 210, kHoverExit}, {15, 25, kHoverVoice + 0},
      {15, 65, kHoverNone},  // row 1 holds no voice
      {320, 60, kHoverNone},
  };
  for (const Case& c : cases) EXPECT_EQ(g.HoverAt(c.x, c.y), c.item) << c.x << "," << c.y;
}

// The knob held at the pointer: the top of its travel shows the oldest line, the bottom the
// newest; a press on the exit button closes.
TEST(ListBacklog, DraggingTheKnobMovesTheViewAndExitCloses) {
  ListGame g;
  Engine& e = *g.e;
  const int images = LiveImageCount(e.platform);
  OpenListBacklog(e);
  g.HoverAt(305, 60);
  ListBacklogPress(e, true, false);
  EXPECT_TRUE(e.backlogView.list.dragging);
  g.HoverAt(305, 0);
  EXPECT_EQ(e.backlogView.offset, 7);
  g.HoverAt(305, 500);
  EXPECT_EQ(e.backlogView.offset, 1);
  ListBacklogRelease(e);
  EXPECT_EQ(g.HoverAt(320, 210), kHoverExit);
  ListBacklogPress(e, true, false);
  EXPECT_EQ(e.game.overlayScreen, kOverlayNone);
  EXPECT_EQ(LiveImageCount(e.platform), images) << "the screen's pictures were not freed";
}

// Held buttons scroll a line a frame; with the single hover picture its size is the buttons'.
TEST(ListBacklog, HeldButtonsScrollAndTheSingleHoverPictureSizesThem) {
  ListGame g;
  Engine& e = *g.e;
  e.systemDefinition.backlogType = 1;
  OpenListBacklog(e);
  EXPECT_EQ(e.backlogView.list.buttonHeight, 24);
  g.HoverAt(305, 22);
  for (int i = 0; i < 3; ++i) ListBacklogHold(e);
  EXPECT_EQ(e.backlogView.offset, 4);
  g.HoverAt(305, 170);
  ListBacklogHold(e);
  EXPECT_EQ(e.backlogView.offset, 3);
}

// A slot written and read back holds the pages oldest first again.
TEST(Backlog, ASaveKeepsThePageOrder) {
  ChoiceGame g;
  g.Add("MAIN", {"!S1=1", "old", "mid", "new", "\\"});
  g.Start();
  Engine& e = *g.e;
  for (int i = 0; i < 3; ++i) {
    g.RunUntilIdle();
    g.Press(1);
  }
  ASSERT_EQ(e.backlog.texts, (std::vector<std::string>{"old", "mid", "new"}));
  e.startup.saveFolder = e.gameDir / "save";
  std::filesystem::create_directories(e.startup.saveFolder);
  ASSERT_TRUE(WriteSave(e, 3));
  const BacklogPages saved = e.backlog;
  ClearBacklogPages(e.backlog);
  ASSERT_TRUE(ReadSave(e, 3));
  EXPECT_EQ(e.backlog.texts, saved.texts);
  EXPECT_EQ(e.backlog.speakers, saved.speakers);
}

TEST(Backlog, GameInitEmptiesTheLists) {
  ChoiceGame g;
  g.Add("MAIN", {"!S1=1", "old", "\\", "@GAMEINIT", "after"});
  g.Start();
  Engine& e = *g.e;
  g.RunUntilIdle();
  g.Press(1);
  g.RunUntilIdle();
  ASSERT_EQ(e.backlog.texts, std::vector<std::string>{"old"});
  g.Press(1);
  g.RunUntilIdle();
  EXPECT_EQ(e.message.pageLines, std::vector<std::string>{"after"});
  EXPECT_TRUE(e.backlog.texts.empty());
  EXPECT_TRUE(e.backlog.scenes.empty());
}

// A story that shows 301 pages while skipping keeps 251: the 301st page dropped the oldest 50
// from all four lists.
TEST(Backlog, The301stPageDropsTheOldestFifty) {
  ChoiceGame g;
  g.Add("MAIN", {"!S1=1", ":LOOP", "!V1=V1+1", "page", "@IF V1<301 @GO LOOP", "\\"});
  g.Start();
  Engine& e = *g.e;
  SetSkipping(e, true, false);
  for (int i = 0; i < 1000 && g.V(1) < 301; ++i) g.Frame();
  g.Frames(3);
  ASSERT_EQ(g.V(1), 301);
  EXPECT_EQ(e.backlog.texts.size(), 251u);
  EXPECT_EQ(e.backlog.scenes.size(), 251u);
  EXPECT_EQ(e.backlog.characters.size(), 251u);
  EXPECT_EQ(e.backlog.speakers.size(), 251u);
}

}  // namespace
}  // namespace vesk::test
