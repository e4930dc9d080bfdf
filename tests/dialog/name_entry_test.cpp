// The player name entry in the dialog: typed full-width names, refused half-width ones, Escape and
// an empty name giving the default, the OK button, the right button, and the names kept.
#include <gtest/gtest.h>

#include "dialog/dialog_game.h"
#include "platform/registry.h"
#include "platform/sjis.h"

namespace vesk::test {
namespace {

constexpr int kEnter = 28, kEscape = 1;

class NameGame : public DialogGame {
 public:
  NameGame() {
    e->settings.defaultPlayerNames = {Utf8ToSjis("ソラ"), Utf8ToSjis("ミナト"), "", ""};
    e->settings.playerNames = e->settings.defaultPlayerNames;
    StartStory();
  }
  // What the platform does with the window's events before a frame.
  void Type(const std::string& utf8) {
    e->platform.input.typedText = utf8;
    UpdateTextInput(e->platform);
    Frame();
  }
  void Key(int code) {
    e->platform.input.keys[code] = 1;
    UpdateTextInput(e->platform);
    Frame();
    e->platform.input.keys[code] = 0;
    UpdateTextInput(e->platform);
    Frame();
  }
  std::string Name(int n) const { return SjisToUtf8(e->settings.playerNames[size_t(n)]); }
  std::string Stored(const char* value) const {
    return SjisToUtf8(ReadRegistryText(e->registry, GameRegistryKey(e->settings), value, "-"));
  }
};

TEST(NameEntry, TypedFullWidthNameIsKept) {
  NameGame g;
  OpenNameEntry(*g.e, "", 1);
  EXPECT_EQ(g.e->game.confirmOpen, kNameEntryDialog);
  g.Frames(8);
  g.Type("ハヤテ");
  g.Key(kEnter);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.Name(1), "ハヤテ");
  EXPECT_EQ(g.Stored("NAME2"), "ハヤテ");
  EXPECT_EQ(g.Stored("NAME1"), "-") << "names before the edited one are not written";
  EXPECT_EQ(g.S(6), 1);
  EXPECT_EQ(g.e->sys.namesCustomised, 1);
}

TEST(NameEntry, HalfWidthNameIsRefusedAndTheInputStartsAgain) {
  NameGame g;
  OpenNameEntry(*g.e, "", 0);
  g.Frames(8);
  g.Type("Sora");
  g.Key(kEnter);
  EXPECT_EQ(g.e->game.confirmOpen, kNameEntryDialog);
  EXPECT_EQ(g.Name(0), "ソラ");
  EXPECT_EQ(TextInputGet(g.e->platform, g.e->dialog.input), "") << "a fresh, empty input";
  g.Type("ソラＡ");
  g.Key(kEnter);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.Name(0), "ソラＡ");
}

TEST(NameEntry, EscapeAndEmptyInputGiveTheDefault) {
  for (int key : {kEscape, kEnter}) {
    NameGame g;
    g.e->settings.playerNames[0] = Utf8ToSjis("ナナシ");
    OpenNameEntry(*g.e, "", 0);
    g.Frames(8);
    if (key == kEscape) g.Type("ハヤテ");
    g.Key(key);
    EXPECT_EQ(g.e->game.confirmOpen, 0) << key;
    EXPECT_EQ(g.Name(0), "ソラ") << "the default, not the name there before; key " << key;
    EXPECT_EQ(g.S(6), 0) << key;
  }
}

TEST(NameEntry, OkButtonAcceptsAndRightButtonCancels) {
  NameGame g;
  OpenNameEntry(*g.e, "", 0);
  g.Frames(8);
  g.Type("ハヤテ");
  g.MoveTo(370, 280);  // the OK button stands at the no place
  g.Press(2);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.Name(0), "ソラ") << "the right button changes nothing";
  OpenNameEntry(*g.e, "", 0);
  g.Frames(8);
  g.Type("ハヤテ");
  g.MoveTo(210, 280);  // no yes button here
  g.Press(1);
  EXPECT_EQ(g.e->game.confirmOpen, kNameEntryDialog);
  g.MoveTo(370, 280);
  g.Press(1);
  EXPECT_EQ(g.e->game.confirmOpen, 0);
  EXPECT_EQ(g.Name(0), "ハヤテ");
}

}  // namespace
}  // namespace vesk::test
