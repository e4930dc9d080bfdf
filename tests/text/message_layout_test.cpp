// Laying text lines out on the character grid: wrapping, the line-start rules, hanging
// indentation, breaks, page breaks, ruby, large characters and player names.
#include <gtest/gtest.h>

#include "message_fixture.h"

namespace vesk::test {
namespace {

struct LayoutCase {
  const char* what;
  int hanging;  // engine settings byte 522
  int wrap;     // byte 615
  const char* text;
  const char* layout;
};

// Five full-width characters a line: columns 0, 2, 4, 6, 8; the margin is column 10.
const LayoutCase kCases[] = {
    {"plain", 0, 0, "あいう", "0,0 2,0 4,0"},
    {"full line plus 。 hangs", 0, 0, "あいうえお。", "0,0 2,0 4,0 6,0 8,0 10,0"},
    {"sixth character wraps", 0, 0, "あいうえおか", "0,0 2,0 4,0 6,0 8,0 0,1"},
    {"two no-start characters push the last one down", 0, 0, "あいうえおっ。",
     "0,0 2,0 4,0 6,0 0,1 2,1 4,1"},
    {"half-width characters take one unit", 0, 0, "ab　", "0,0 1,0 2,0"},
    {"\\n breaks the line", 0, 0, "あい\\nう", "0,0 2,0 0,1"},
    {"\\N too", 0, 0, "あ\\Nい", "0,0 0,1"},
    {"ソ before n is not a break", 0, 0, "ソnあ", "0,0 2,0 3,0"},
    {"ー before x] is no tag", 0, 0, "ーx]", "0,0 2,0 3,0"},
    {"unknown tags take no room", 0, 0, "あ[XYZ 1]い", "0,0 2,0"},
    {"an unclosed [ is dropped", 0, 0, "あ[い", "0,0 2,0"},
    {"[P] mid-line starts at the top-left", 0, 0, "あい[P]う", "0,0 2,0 E 0,0"},
    {"hanging: narration indented", 1, 0, "あいう", "2,0 4,0 6,0"},
    {"hanging: 「 stays at 0, its next line hangs", 1, 0, "「あいうえおかき」",
     "0,0 2,0 4,0 6,0 8,0 2,1 4,1 6,1 8,1"},
    {"wrap: break before the passing character", 0, 1, "あいうえおかき",
     "0,0 2,0 4,0 6,0 8,0 0,1 2,1"},
    {"wrap: a no-start character takes the one before along", 0, 1, "あいうえおっか",
     "0,0 2,0 4,0 6,0 0,1 2,1 4,1"},
    {"wrap: tags count nothing", 0, 1, "あいうえ[SE x]おか", "0,0 2,0 4,0 6,0 E 8,0 0,1"},
};

TEST(MessageLayout, GridPositions) {
  for (const LayoutCase& c : kCases) {
    MessageFixture f;
    f.e->settings.hangingIndent = c.hanging;
    f.e->settings.autoWrap = c.wrap;
    f.Show(c.text);
    EXPECT_EQ(f.Layout(), c.layout) << c.what;
  }
}

TEST(MessageLayout, LinesFollowEachOtherAndFillThePage) {
  MessageFixture f;
  f.Show("あ");
  f.Show("い");
  EXPECT_EQ(f.Layout(), "0,0 0,1");
  EXPECT_FALSE(f.e->message.pageFull);
  f.Show("う");
  f.Show("え");
  EXPECT_TRUE(f.e->message.pageFull);  // the line index reached the four lines of the page
  // The click-wait icon waits at column 0 of the next line.
  EXPECT_EQ(f.e->vars.scene[kCellIconY], 4 * 30 + 12);
}

TEST(MessageLayout, RubySitsAboveTheCurrentColumnInSmallCharacters) {
  MessageFixture f;
  f.Show("[~かんじ]漢字あ[~る]字");
  // Ruby size 10 x 4/5; x = column x 12 + 5 x (byte position - 1); y = 12 - 7.
  EXPECT_EQ(f.Layout(), "R 0,5,8 R 10,5,8 R 20,5,8 0,0 2,0 4,0 R 72,5,8 6,0");

  MessageFixture hanging;
  hanging.e->settings.hangingIndent = 1;
  hanging.Show("[~か　な]字");  // blanks are skipped but keep their place
  EXPECT_EQ(hanging.Layout(), "R 24,5,8 R 44,5,8 2,0");
}

TEST(MessageLayout, LargeCharactersRiseAndTakeMoreRoom) {
  MessageFixture f;
  f.SetCell(kCellCharsPerLine, 20);
  // Font size 16: F 1 is 26 pixels raised 10, F 2 32 raised 24, F 3 48 raised 40.
  f.Show("[F 1]あ[F 2]い[F 3]う[F 0]え");
  EXPECT_EQ(f.Layout(), "L 0,2,26 L 36,-12,32 L 84,-28,48 13,0");
}

TEST(MessageLayout, ColourAndStyleTagsApplyToTheFollowingGlyphs) {
  MessageFixture f;
  f.Show("あ[C F08][E 3]い[C f0a]う");
  ASSERT_EQ(f.e->message.items.size(), 3u);
  EXPECT_EQ(f.e->message.items[0].colour, 0xFFFFFFu);
  EXPECT_EQ(f.e->message.items[1].colour, 0xF00080u);
  EXPECT_EQ(f.e->message.items[1].style, 3);
  // Digits follow the solid-colour rule: lower-case letters are no digits and give 255.
  EXPECT_EQ(f.e->message.items[2].colour, 0xFF00FFu);
}

TEST(MessageLayout, PlayerNamesReplaceBothForms) {
  MessageFixture f;
  f.e->settings.playerNames = {Sjis("太郎"), Sjis("花子"), "", ""};
  EXPECT_EQ(SubstituteNames(*f.e, Sjis("$0さん")), Sjis("太郎さん"));
  EXPECT_EQ(SubstituteNames(*f.e, Sjis("＄０さんと$1")), Sjis("太郎さんと花子"));
  f.Show("$0さん");
  EXPECT_EQ(f.e->message.pageLines.at(0), Sjis("太郎さん"));
  EXPECT_EQ(f.Layout(), "0,0 2,0 4,0 6,0");
}

TEST(MessageLayout, ClearFreesTheGlyphImagesButNotTheSharedHiragana) {
  MessageFixture f;
  const int before = LiveImageCount(f.e->platform);
  f.e->fonts.hiragana[1] = ImageFromPixels(f.e->platform, CreatePixels(f.e->platform, 4, 4));
  f.Show("漢あ[F 2]字");
  EXPECT_EQ(f.e->message.items[1].kind, 0x82A0 - 0x829D);  // あ borrows the shared image
  EXPECT_EQ(LiveImageCount(f.e->platform), before + 3);
  ClearMessage(*f.e);
  EXPECT_EQ(LiveImageCount(f.e->platform), before + 1);
}

TEST(MessageLayout, RelayoutShowsThePageAtOnceWithoutReplayingTags) {
  MessageFixture f;
  f.e->message.textSpeed = 100;
  f.HearSounds();  // effect "x" has no file: each play of it is reported
  RelayoutPage(*f.e, {Sjis("あ[SE x]い"), Sjis("う[P]え")});
  f.Frame();
  EXPECT_EQ(f.Reported(MissingSound("SE", "x")), 0);  // it played when the page was first shown
  EXPECT_EQ(f.Layout(), "0,0 E 2,0 0,1 E 0,0");
  EXPECT_EQ(f.Drawn(5), 255);  // え, after the page break, shown in the first frame
  EXPECT_EQ(f.Drawn(2), 0);    // い, before the break, stays hidden
  EXPECT_FALSE(TextBeingDrawn(*f.e));
  // A tag shown after the relayout does act.
  f.Show("[SE x]");
  f.Frame();
  EXPECT_EQ(f.Reported(MissingSound("SE", "x")), 1);
}

}  // namespace
}  // namespace vesk::test
