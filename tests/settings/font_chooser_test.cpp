// The font chooser of the settings screen: the installed faces listed in its grey panel, a
// chosen face and the bold switch undone by the right button, and applied by "適用終了" as the
// message font and its registry values.
#include <gtest/gtest.h>

#include <string>

#include "platform/registry.h"
#include "settings_game.h"

namespace vesk::test {
namespace {

class FontChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g.Control(30, 10, 10);
    g.OpenOverStory();
    g.ClickControl(30);
  }
  const FontChooser& F() const { return g.e->settingsScreen.fonts; }
  void ClickInChooser(int x, int y, int buttons = 1) { g.Click(F().x + x, F().y + y, buttons); }

  SettingsGame g;
};

TEST_F(FontChooserTest, ListsTheInstalledFacesInAGreyPanel) {
  ASSERT_TRUE(F().open);
  ASSERT_FALSE(F().names.empty()) << "no font installed";
  const int count = int(F().names.size());
  EXPECT_EQ(F().columns, count <= 16 ? 2 : std::min(count / 16 + 1, 3));
  EXPECT_EQ(F().x, (640 - 200 * F().columns - 16) / 2);
  EXPECT_EQ(F().y, (480 - 20 * F().rows - 32) / 2);
  g.MoveTo(5, 5);
  // Grey 64 at alpha 208 over the dark blue page: 64 * 208 / 255 + 64 * 47 / 255 in blue.
  const uint32_t grey = g.Pixel(F().x + 2, F().y + 30);
  EXPECT_NEAR(int(grey >> 16), 52, 1);
  EXPECT_NEAR(int(grey & 0xFF), 64, 1);
}

TEST_F(FontChooserTest, TheRightButtonLeavesTheFontAsItWas) {
  const std::string before = g.e->settings.fontName;
  ClickInChooser(20, 36);  // the first name
  EXPECT_EQ(F().chosen, 0);
  ClickInChooser(160, 10);  // bold
  EXPECT_EQ(F().bold, 1);
  ClickInChooser(20, 36, 2);
  EXPECT_FALSE(F().open);
  EXPECT_TRUE(g.Open());
  EXPECT_EQ(g.e->settings.fontName, before);
  EXPECT_EQ(g.e->settings.fontBold, 0);
}

TEST_F(FontChooserTest, ApplyMakesTheChosenFaceTheMessageFont) {
  ASSERT_FALSE(F().names.empty());
  const std::string first = F().names[0];
  ClickInChooser(20, 36);
  ClickInChooser(250, 10);  // "適用終了"
  EXPECT_FALSE(F().open);
  EXPECT_TRUE(g.Open());
  EXPECT_EQ(g.e->settings.fontName, first);
  EXPECT_EQ(ReadRegistryText(g.e->registry, GameRegistryKey(g.e->settings), "FONT_NAME", ""),
            first);
}

}  // namespace
}  // namespace vesk::test
