// What a cleared page leaves in the backlog: its text without tags, its voices from lower-case
// "[cv " tags only, the scene and characters around it, and the 300-page limit.
#include <gtest/gtest.h>

#include "graphics/scene_cells.h"
#include "message_fixture.h"

namespace vesk::test {
namespace {

TEST(MessageBacklog, BacklogTextTakesVoicesAndRemovesTags) {
  struct Case {
    std::vector<const char*> lines;
    const char* text;
    const char* voices;
  };
  const Case cases[] = {
      {{"[cv a01]あ[CV b02]い", "", "う[BG X]\\nえ"}, "あい\nうえ", "a01"},
      {{"[cv a01][cv a02]お"}, "お", "a01,a02"},
      {{"[BG X]", "[SE Y][W 10]"}, "", ""},    // only tags: no text at all
      {{"あ", "[SE Y]", "い"}, "あ\nい", ""},  // a tag-only line leaves no blank line
      {{"ソn表\\N示"}, "ソn表示", ""},         // trail bytes 0x5C are no backslashes
      {{"ーx]"}, "ーx]", ""},                  // nor is a trail byte 0x5B a bracket
      {{"[cv x"}, "[cv x", ""},                // an unclosed tag stays text
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    for (const char* l : c.lines) lines.push_back(Sjis(l));
    std::string voices;
    EXPECT_EQ(BacklogText(lines, voices), Sjis(c.text)) << c.text;
    EXPECT_EQ(voices, c.voices) << c.text;
  }
}

TEST(MessageBacklog, ClearAddsTheStoryPageWithSceneCharactersAndSpeaker) {
  MessageFixture f;
  f.SetCell(kCellPlayKind, 1);
  f.e->graphics.background.name = "BG_SKY";
  f.e->graphics.characterCount = 2;
  f.e->graphics.layoutNames = {"AOI", "REN", "", "", ""};
  f.e->graphics.layoutScriptLine = 12;
  SetSpeaker(*f.e, Sjis("葵"), 0xFFFFFF);
  f.Show("[cv aoi_001]こんにちは。");
  ClearMessage(*f.e);
  const BacklogPages& b = f.e->backlog;
  ASSERT_EQ(b.texts.size(), 1u);
  EXPECT_EQ(b.texts[0], Sjis("こんにちは。"));
  EXPECT_EQ(b.scenes[0], "BG_SKY");
  EXPECT_EQ(b.characters[0], "AOI,REN,12");
  EXPECT_EQ(b.speakers[0], Sjis("葵,aoi_001"));
  EXPECT_TRUE(f.e->message.speaker.empty());
  EXPECT_TRUE(f.e->message.pageLines.empty());

  // A zoomed background, no characters, no speaker.
  f.SetCell(kCellBackgroundMode, kBgZoomable);
  f.SetCell(kCellZoom, 256000);
  f.SetCell(kCellZoomTargetX, 100);
  f.SetCell(kCellZoomTargetY, 200);
  f.e->graphics.characterCount = 0;
  f.Show("あ");
  ClearMessage(*f.e);
  EXPECT_EQ(b.scenes[1], "BG_SKY,256000,100,200");
  EXPECT_EQ(b.characters[1], "");
  EXPECT_EQ(b.speakers[1], ",");
}

TEST(MessageBacklog, OnlyStoryPagesWithTextAreKept) {
  MessageFixture f;
  f.Show("あ");  // play kind 0: the title
  ClearMessage(*f.e);
  f.SetCell(kCellPlayKind, 1);
  f.Show("[SE x]");
  ClearMessage(*f.e);
  f.e->game.gameMode = kModeBattle;
  f.Show("い");
  ClearMessage(*f.e);
  EXPECT_TRUE(f.e->backlog.texts.empty());
}

TEST(MessageBacklog, PastThreeHundredPagesTheOldestFiftyGo) {
  BacklogPages b;
  for (int i = 0; i < 300; ++i) AddBacklogPage(b, std::to_string(i), "s", "c", "n");
  EXPECT_EQ(b.texts.size(), 300u);
  AddBacklogPage(b, "300", "s", "c", "n");
  for (const auto* list : {&b.texts, &b.scenes, &b.characters, &b.speakers}) {
    EXPECT_EQ(list->size(), 251u);
  }
  EXPECT_EQ(b.texts.front(), "50");
  EXPECT_EQ(b.texts.back(), "300");
}

}  // namespace
}  // namespace vesk::test
