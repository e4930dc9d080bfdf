// Quick buttons: which exist, hover edges and the rules that refuse a hover, hover growth, and
// what a click does, including the screens that are not built yet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "backlog/backlog.h"
#include "menus/button_actions.h"
#include "savescreen/save_screen.h"
#include "sound/sound.h"
#include "window/window_cells.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

namespace wc = window_cell;

// Buttons 1..8 are 20 x 10 at (10 + 30 (k - 1), 80) inside the window at (100, 300); button 3
// has hover and on pictures but no A picture, so it does not exist.
class ButtonGame : public WindowGame {
 public:
  // Each button k gets A in blue, B in green and C in red, all solid; the game then starts in
  // script mode with play kind 1 and the window opened at once.
  ButtonGame() {
    for (int k = 1; k <= 8; ++k) {
      char name[16];
      for (char s : std::string(k == 3 ? "BC" : "ABC")) {
        std::snprintf(name, sizeof name, "SYS_QB%02d%c", k, s);
        const uint32_t colour = s == 'A' ? 0xFF0000FF : s == 'B' ? 0xFF00FF00 : 0xFFFF0000;
        AddSolid(name, 20, 10, colour);
      }
      e->settings.quickButtonPositions[size_t(k - 1)] = {10 + 30 * (k - 1), 80};
    }
    Start();
    e->game.gameMode = kModeScript;
    e->vars.scene[kCellPlayKind] = 1;
    OpenWindow(*e, 0);
  }

  // Screen position of button k's top-left corner.
  static int X(int k) { return 100 + 10 + 30 * (k - 1); }
  // The window's y of 300 plus the buttons' row offset of 80.
  static constexpr int kY = 380;

  // Moves the pointer and recomputes hover, returning the hovered button's number, or 0 for none.
  int HoverAt(int x, int y) {
    e->sys.pointerX = x;
    e->sys.pointerY = y;
    UpdateQuickButtonHover(*e);
    return e->game.hoveredQuickButton;
  }
};

TEST(QuickButtons, HoverEdges) {
  ButtonGame g;
  const int x = ButtonGame::X(2), y = ButtonGame::kY;
  struct Case {
    int dx, dy, hovered;
  };
  // Edges are inclusive on the top-left and exclusive on the bottom-right: button 2 spans x 140 to
  // 159 and y 380 to 389.
  for (const Case c : {Case{0, 0, 2}, Case{19, 9, 2}, Case{-1, 0, 0}, Case{20, 0, 0},
                       Case{0, -1, 0}, Case{0, 10, 0}}) {
    EXPECT_EQ(g.HoverAt(x + c.dx, y + c.dy), c.hovered) << c.dx << "," << c.dy;
  }
  g.HoverAt(x, y);
  // The buttons array is 0-based, so index 1 is button 2.
  EXPECT_EQ(g.e->window.buttons[1].state, kButtonHover);
  g.HoverAt(0, 0);
  EXPECT_EQ(g.e->window.buttons[1].state, kButtonNormal);
}

TEST(QuickButtons, ButtonWithoutAPictureIsNeverHoveredOrDrawn) {
  ButtonGame g;
  EXPECT_EQ(g.e->window.buttons[2].state, kButtonAbsent);
  EXPECT_EQ(g.HoverAt(ButtonGame::X(3) + 5, ButtonGame::kY + 5), 0);
  g.Compose();
  // Button 3 draws nothing, while button 2 shows its blue A picture.
  EXPECT_EQ(g.Pixel(ButtonGame::X(3) + 5, ButtonGame::kY + 5), 0u);
  EXPECT_EQ(g.Pixel(ButtonGame::X(2) + 5, ButtonGame::kY + 5), 0x0000FFu);
}

TEST(QuickButtons, HoverRefusedByPermissionPlayKindSkipAndForcedAuto) {
  struct Case {
    int button, permission, playKind, lineRead, skipMode, forcedAuto;
    bool hovered;
  };
  // Button 1 hovers on a read line, or on an unread one only under skip setting 2. Button 5 is
  // refused at permission 2 but not at 1, while button 6 is refused at 1. Button 7 is refused at
  // play kind 0.
  const Case cases[] = {
      {1, 0, 1, 1, 0, 0, true},  {1, 0, 1, 0, 0, 0, false}, {1, 0, 1, 0, 2, 0, true},
      {5, 0, 1, 1, 0, 0, true},  {5, 2, 1, 1, 0, 0, false}, {5, 1, 1, 1, 0, 0, true},
      {7, 0, 0, 1, 0, 0, false}, {6, 1, 1, 1, 0, 0, false}, {8, 0, 1, 1, 0, 0, true},
      {6, 0, 2, 1, 0, 0, false},  // buttons 5..8 are passed over in a recollection
      {2, 0, 1, 1, 0, 1, false},  // forced auto-advance runs
  };
  // One game serves every case; each case rewrites all five cells before hovering, so no setting
  // carries over.
  ButtonGame g;
  for (const Case& c : cases) {
    auto& s = g.e->vars.scene;
    s[kCellMenuPermission] = c.permission;
    s[kCellPlayKind] = c.playKind;
    s[wc::kLineRead] = c.lineRead;
    s[kCellForcedAuto] = c.forcedAuto;
    g.e->vars.settings[wc::kSkipMode] = c.skipMode;
    const int hovered = g.HoverAt(ButtonGame::X(c.button) + 1, ButtonGame::kY + 1);
    EXPECT_EQ(hovered, c.hovered ? c.button : 0) << "button " << c.button;
  }
}

TEST(QuickButtons, HoverOnlyWhileTheWindowShowsInPlayModes) {
  ButtonGame g;
  const int x = ButtonGame::X(2) + 1, y = ButtonGame::kY + 1;
  g.e->game.effectBusy = 1;
  EXPECT_EQ(g.HoverAt(x, y), 0);
  g.e->game.effectBusy = 0;
  g.e->game.gameMode = kModeClickMap;
  EXPECT_EQ(g.HoverAt(x, y), 0);
  g.e->game.clickMapAllowsButtons = 1;
  EXPECT_EQ(g.HoverAt(x, y), 2);
  // With the window hidden, hover is not recomputed, so button 2 stays hovered even with the
  // pointer at (0, 0).
  g.e->vars.scene[kCellWindowShown] = 0;  // nothing is updated at all
  EXPECT_EQ(g.HoverAt(0, 0), 2);
}

TEST(QuickButtons, SkipAndAutoLightTheirButtons) {
  ButtonGame g;
  // Skip lights button 1 (index 0) and auto lights button 4 (index 3); with the pointer at (0, 0)
  // neither is hovered.
  g.e->game.skipMode = 1;
  g.e->game.autoMode = 3;
  g.HoverAt(0, 0);
  EXPECT_EQ(g.e->window.buttons[0].state, kButtonOn);
  EXPECT_EQ(g.e->window.buttons[3].state, kButtonOn);
  g.Compose();
  EXPECT_EQ(g.Pixel(ButtonGame::X(1) + 5, ButtonGame::kY + 5), 0xFF0000u);  // the C picture
  g.e->game.skipMode = 0;
  g.HoverAt(0, 0);
  EXPECT_EQ(g.e->window.buttons[0].state, kButtonNormal);
}

TEST(QuickButtons, HoverGrowthRisesAndFallsAndStretchesTheButton) {
  ButtonGame g;
  g.e->settings.quickButtonHoverGrowth = 25;
  g.HoverAt(ButtonGame::X(2) + 1, ButtonGame::kY + 1);
  std::vector<int> growth;
  for (int i = 0; i < 4; ++i) {
    g.Compose();
    growth.push_back(g.e->window.buttons[1].growth);
  }
  // Growth rises by 10 each frame up to its limit of 25, then falls by 5 each frame to 0.
  EXPECT_EQ(growth, (std::vector<int>{10, 20, 25, 25}));
  // Grown by 25 %: 25 x 12 around the centre, in the hover picture.
  EXPECT_EQ(g.Pixel(ButtonGame::X(2) - 2, ButtonGame::kY + 5), 0x00FF00u);
  // 20 x 10 grown by 25 % is 25 x 12, centred so its leftmost column sits 2 pixels left of the
  // button.
  EXPECT_EQ(g.Pixel(ButtonGame::X(2) - 3, ButtonGame::kY + 5), 0u);
  g.HoverAt(0, 0);
  growth.clear();
  for (int i = 0; i < 6; ++i) {
    g.Compose();
    growth.push_back(g.e->window.buttons[1].growth);
  }
  EXPECT_EQ(growth, (std::vector<int>{20, 15, 10, 5, 0, 0}));
}

TEST(QuickButtons, HideAutoAndSkipActions) {
  ButtonGame g;
  ClickQuickButton(*g.e, 2);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayWindowHidden);
  EXPECT_EQ(g.e->vars.scene[kCellWindowShown], 0);
  // The hide fades over 1000 / 60 = 16 frames.
  EXPECT_EQ(g.e->window.fade.framesLeft, 1000 / 60);
  ClickQuickButton(*g.e, 4);  // ignored while an overlay screen is open
  EXPECT_EQ(g.e->game.autoMode, 0);

  g.e->game.overlayScreen = kOverlayNone;
  g.e->vars.settings[wc::kAutoSpeed] = 200;
  ClickQuickButton(*g.e, 4);
  // (255 - 200) / 16 + 1 = 3 + 1 = 4; a second click turns auto off.
  EXPECT_EQ(g.e->game.autoMode, (255 - 200) / 16 + 1);
  ClickQuickButton(*g.e, 4);
  EXPECT_EQ(g.e->game.autoMode, 0);

  g.StartVoice();
  g.e->vars.scene[wc::kLineRead] = 0;
  ClickQuickButton(*g.e, 1);  // unread text under SkipMode 0: no skipping
  EXPECT_EQ(g.e->game.skipMode, 0);
  EXPECT_TRUE(IsVoicePlaying(*g.e));
  g.e->vars.scene[wc::kLineRead] = 1;
  ClickQuickButton(*g.e, 1);
  EXPECT_EQ(g.e->game.skipMode, 1);
  EXPECT_EQ(g.e->vars.scene[kCellSkipping], 1);
  EXPECT_FALSE(IsVoicePlaying(*g.e));  // skipping fades the line's voice out
  ClickQuickButton(*g.e, 1);
  EXPECT_EQ(g.e->game.skipMode, 0);
}

TEST(QuickButtons, ReplayPlaysTheLinesVoiceAgain) {
  ButtonGame g;
  // The game has no voice files, so each play is reported as a missing voice.
  const std::string missing = "CV: v01 \x82\xAA\x82\xC8\x82\xA2";  // "がない"
  const auto& lines = g.e->reports.lines;
  // Button 10 reports only once there is a voice to replay.
  ClickQuickButton(*g.e, 10);  // the line has no voice
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 0);
  g.e->interp.replayVoice = "v01";
  ClickQuickButton(*g.e, 10);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), missing), 1);
}

TEST(QuickButtons, BacklogAndSaveButtonsOpenTheirScreensWherePermitted) {
  ButtonGame g;
  AddBacklogPage(g.e->backlog, "page", "", "", ",");
  // Button 3 opens the backlog window when a page exists.
  ClickQuickButton(*g.e, 3);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayBacklogWindow);
  ClosePageBacklog(*g.e);

  g.e->vars.scene[kCellMenuPermission] = 1;
  ClickQuickButton(*g.e, 7);  // saving is not allowed
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayNone);
  g.e->vars.scene[kCellMenuPermission] = 0;
  ClickQuickButton(*g.e, 7);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlaySaveLoad);
  CloseSaveScreen(*g.e);
  g.e->game.effectBusy = 1;
  ClickQuickButton(*g.e, 7);
  EXPECT_EQ(g.e->game.overlayScreen, kOverlayNone);
}

TEST(QuickButtons, PressOnTheHoveredButtonIsTakenByTheWindow) {
  ButtonGame g;
  g.HoverAt(ButtonGame::X(7) + 1, ButtonGame::kY + 1);
  // A right press is never taken; a left press acts on the hovered button 7 and opens the save
  // screen, and with no hover it is not taken.
  EXPECT_FALSE(PressQuickButtons(*g.e, 2));  // right button
  EXPECT_TRUE(PressQuickButtons(*g.e, 1));
  EXPECT_EQ(g.e->game.overlayScreen, kOverlaySaveLoad);
  g.HoverAt(0, 0);
  EXPECT_FALSE(PressQuickButtons(*g.e, 1));
}

}  // namespace
}  // namespace vesk::test
