/*
 * Checks that the default confirm texts are Shift-JIS versions of fixed Japanese messages.
 * ApplySystemMessageLines then replaces a text only on an exact upper-case key, keeps it up to the
 * first comma with "\n" left literal, and reads CONFIRM_GRA into the picture position and centring
 * flag.
 */
#include "system/system_messages.h"

#include <gtest/gtest.h>

#include "platform/sjis.h"

namespace vesk {
namespace {

TEST(SystemMessagesTest, DefaultsAndReplacements) {
  SystemMessages m = DefaultSystemMessages();
  EXPECT_EQ(SjisToUtf8(m.texts[kTextConfirmExit]), "ゲームを終了しますか？");
  EXPECT_EQ(SjisToUtf8(m.texts[kTextConfirmCantSave]), "通常セーブ不可ページです");
  EXPECT_EQ(SjisToUtf8(m.texts[kTextConfirmQuickSave]), "Ｑセーブしました");

  ApplySystemMessageLines(
      m, {Utf8ToSjis("  CONFIRM_EXIT:終わる？\\nまたね,無視"), "", "CONFIRM_LOAD:>SYS_LOAD_PIC",
          "confirm_title:lower-case keys do not match", "CONFIRM_GRA:100,-20,1"});
  EXPECT_EQ(SjisToUtf8(m.texts[kTextConfirmExit]), "終わる？\\nまたね");
  EXPECT_EQ(m.texts[kTextConfirmLoad], ">SYS_LOAD_PIC");
  EXPECT_EQ(SjisToUtf8(m.texts[kTextConfirmTitle]), "タイトルへ戻りますか？");
  EXPECT_EQ(m.pictureX, 100);
  EXPECT_EQ(m.pictureY, -20);
  EXPECT_EQ(m.pictureCentred, 1);
}

}  // namespace
}  // namespace vesk
