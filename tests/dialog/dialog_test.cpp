// The dialog: its opening, its answers by kind, the yes blink, the title return, the quick-save
// notice's fade and a picture named as its text.
#include <gtest/gtest.h>

#include "dialog/dialog_game.h"
#include "graphics/graphics_state.h"

namespace vesk::test {
namespace {

int yesCount = 0;
void CountYes(Engine&) {
  ++yesCount;
}

TEST(Dialog, PanelGrowsForSevenFramesThenShowsItsButtons) {
  DialogGame g;
  g.StartStory();
  OpenDialog(*g.e, kQuitDialog);
  EXPECT_EQ(g.e->game.confirmOpen, kQuitDialog);
  g.Frame();  // opening frame 0: 2 / 16 of the panel height around its centre row 240
  EXPECT_EQ(g.Pixel(300, 231), kPanelColour & 0xFFFFFF);
  EXPECT_NE(g.Pixel(300, 228), kPanelColour & 0xFFFFFF);
  g.Frames(7);
  EXPECT_EQ(g.Pixel(161, 161), kPanelColour & 0xFFFFFF);
  EXPECT_EQ(g.Pixel(210, 280), kYesColour & 0xFFFFFF);
  EXPECT_EQ(g.Pixel(370, 280), kNoColour & 0xFFFFFF);
  g.MoveTo(210, 280);
  g.Frame();
  EXPECT_EQ(g.Pixel(210, 280), kYesHoverColour & 0xFFFFFF);
}

struct AnswerCase {
  const char* what;
  int kind;
  int x, y, buttons;
  int yesCalls;
  bool quits;
  bool openAfterClick;  // the yes blink keeps it open; no and the lone button close at once
};

TEST(Dialog, AnswersByKind) {
  const AnswerCase cases[] = {
      {"quit, yes", kQuitDialog, 210, 280, 1, 0, true, true},
      {"quit, no", kQuitDialog, 370, 280, 1, 0, false, false},
      {"over-save, yes", kOverSaveDialog, 210, 280, 1, 1, false, true},
      {"over-save, no", kOverSaveDialog, 370, 280, 1, 0, false, false},
      {"over-save, right click", kOverSaveDialog, 210, 280, 2, 0, false, false},
      {"load, beside the buttons", kLoadDialog, 300, 280, 1, 0, false, true},
      {"one-button notice, its button", kCantSaveNotice, 290, 280, 1, 0, false, false},
      {"one-button notice, the yes place", kCantSaveNotice, 210, 280, 1, 0, false, true},
  };
  for (const AnswerCase& c : cases) {
    DialogGame g;
    g.StartStory();
    yesCount = 0;
    OpenDialog(*g.e, DialogText(*g.e, c.kind), c.kind, CountYes);
    g.MoveTo(c.x, c.y);  // a click during the opening ends it and counts
    g.Press(c.buttons);
    EXPECT_EQ(yesCount, c.yesCalls) << c.what;
    EXPECT_EQ(g.e->sys.quitRequested, c.quits ? 1 : 0) << c.what;
    EXPECT_EQ(g.e->game.confirmOpen != 0, c.openAfterClick) << c.what;
  }
}

TEST(Dialog, YesBlinksForTwentyFramesAndThenCloses) {
  DialogGame g;
  g.StartStory();
  OpenDialog(*g.e, DialogText(*g.e, kDeleteSaveDialog), kDeleteSaveDialog, CountYes);
  g.Frames(8);
  g.MoveTo(210, 280);
  g.e->platform.input.buttons = 1;
  g.Frame();  // the press: the blink starts at 20 and this frame shows counter 20 (bit 2 set)
  g.e->platform.input.buttons = 0;
  std::string shown;
  for (int i = 0; i < 19; ++i) {
    g.Frame();
    shown += g.Pixel(210, 280) == (kYesHoverColour & 0xFFFFFF) ? 'y' : '-';
  }
  // Counters 19 down to 1: hidden while bit 2 is set.
  EXPECT_EQ(shown, "yyyy----yyyy----yyy");
  EXPECT_EQ(g.e->game.confirmOpen, 0);
}

TEST(Dialog, TitleReturnResetsAndLoadsTheTitleScript) {
  DialogGame g;
  g.StartStory();
  OpenDialog(*g.e, kTitleDialog);
  g.Frames(8);
  g.MoveTo(210, 280);
  g.Press(1);
  EXPECT_EQ(g.e->game.titleReturnLocked, 1);
  EXPECT_EQ(g.S(kCellMenuPermission), 2);
  EXPECT_EQ(g.S(kCellPlayKind), 0);
  EXPECT_EQ(g.e->interp.slots[0].name, "STITLE");
  EXPECT_EQ(g.e->graphics.background.name, "S000");
  EXPECT_EQ(g.V(2), 0);  // the dialog holds the script while it blinks
  g.Frames(25);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.V(2), 7);
}

TEST(Dialog, LockedTitleReturnAsksNothing) {
  DialogGame g;
  g.StartStory();
  g.e->game.titleReturnLocked = 2;
  yesCount = 0;
  OpenDialog(*g.e, kEndRecollectionDialog, CountYes);
  EXPECT_EQ(yesCount, 1);
  OpenDialog(*g.e, kTitleDialog);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.e->interp.slots[0].name, "STITLE");
  EXPECT_EQ(g.e->game.titleReturnLocked, 2);
  OpenDialog(*g.e, kQuitDialog);  // other questions are still asked
  EXPECT_EQ(g.e->game.confirmOpen, kQuitDialog);
}

TEST(Dialog, QuickSaveNoticeFadesInAndOutByItself) {
  DialogGame g;
  g.StartStory();
  OpenDialog(*g.e, kQuickSaveNotice);
  // Frame a of the fade: 32 a up to frame 7, full to 23, then 1023 - 32 a.
  const struct {
    int frame;
    int alpha;
  } steps[] = {{1, 32}, {4, 128}, {7, 224}, {12, 255}, {24, 255}, {28, 127}, {31, 31}};
  int done = 0;
  for (const auto& s : steps) {
    g.Frames(s.frame - done);
    done = s.frame;
    const int blue = int(g.Pixel(300, 170) & 0xFF);
    EXPECT_NEAR(blue, 0x60 * s.alpha / 255, 1) << "frame " << s.frame;
    if (s.alpha == 255) {
      EXPECT_EQ(g.Pixel(210, 280), kPanelColour & 0xFFFFFF) << "no buttons";
    }
  }
  g.Frame();
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.e->dialog.pictures.panel.image, kNoHandle) << "its pictures are freed";
}

TEST(Dialog, TextStartingWithAngleShowsThePictureItNames) {
  DialogGame g;
  g.Solid("DLG_ASK", 40, 20, 0xFFFF00FFu);
  g.StartStory();
  g.e->systemMessages.pictureX = 160;
  g.e->systemMessages.pictureY = 20;
  g.e->systemMessages.pictureCentred = 1;
  OpenDialog(*g.e, ">DLG_ASK", kQuitDialog);
  g.Frames(8);
  EXPECT_EQ(g.Pixel(300, 180), 0xFF00FFu);  // panel x + 160 - 20, panel y + 20
  EXPECT_EQ(g.Pixel(339, 199), 0xFF00FFu);
  EXPECT_EQ(g.Pixel(299, 180), kPanelColour & 0xFFFFFF);
}

TEST(Dialog, NotOpenedWhileAMoviePlays) {
  DialogGame g;
  g.StartStory();
  g.e->game.moviePlaying = 1;
  OpenDialog(*g.e, kQuitDialog);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
}

}  // namespace
}  // namespace vesk::test
