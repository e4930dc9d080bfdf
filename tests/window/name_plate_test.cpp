// The name plate: where the name starts in its buffer, what a page clear and the next line do
// with the plate, and where the plate and the name are drawn.
#include <gtest/gtest.h>

#include <string>

#include "text/message_text.h"
#include "window/window_cells.h"
#include "window/window_fixture.h"

namespace vesk::test {
namespace {

// An atlas of 16 x 26 cells whose every glyph is one opaque pixel at the cell's top-left corner.
GlyphAtlas DotAtlas() {
  GlyphAtlas atlas;
  ResetAtlas(atlas, 4);
  const size_t plane = atlas.SlotBytes() / 2;
  for (size_t slot = 0; slot < size_t(kAtlasSlots); ++slot) {
    atlas.slots[atlas.SlotBytes() * slot] = 0xFF;          // glyph
    atlas.slots[atlas.SlotBytes() * slot + plane] = 0xFF;  // halo, the pixel's alpha
  }
  return atlas;
}

class PlateGame : public WindowGame {
 public:
  PlateGame() {
    e->settings.nameBufferWidth = 200;
    e->settings.nameBufferHeight = 30;
    e->settings.nameTextOffset = {6, 4};
    e->fonts.atlas = DotAtlas();
    AddSolid("sys_np", 220, 36, 0xFF404040);
  }

  // Columns of the name buffer's first row that hold a glyph dot.
  std::string Dots() {
    const PixelBuffer* b = GetPixelsAddress(e->platform, e->window.namePlate.buffer);
    std::string out;
    for (int x = 0; x < b->width; ++x) {
      if (b->data[size_t(x) * 4 + 3] != 0) out += std::to_string(x) + " ";
    }
    return out;
  }
};

TEST(NamePlate, CentredNameStartsByTheByteCount) {
  PlateGame g;
  g.e->settings.centreSpeakerName = 1;
  g.Start();
  // 200 / 2 - 4 x 24 / 4 - 24 / 2 = 64, then one dot every 12 pixels.
  EXPECT_EQ(NamePlateTextX(*g.e, 4), 64);
  SetSpeakerPlate(*g.e, "ABCD", 0xFFFFFF);
  EXPECT_EQ(g.Dots(), "64 76 88 100 ");
  // A double-byte name counts its bytes: "あい" is 4 bytes like "ABCD".
  SetSpeakerPlate(*g.e, "\x82\xa0\x82\xa2", 0xFFFFFF);
  EXPECT_EQ(g.Dots(), "64 88 ");
  EXPECT_EQ(NamePlateTextX(*g.e, 7), 100 - 7 * 24 / 4 - 12);

  g.e->settings.centreSpeakerName = 0;
  SetSpeakerPlate(*g.e, "AB", 0xFFFFFF);
  EXPECT_EQ(g.Dots(), "0 12 ");
  EXPECT_EQ(g.e->window.namePlate.state, kPlateShown);
  SetSpeakerPlate(*g.e, "", 0xFFFFFF);
  EXPECT_EQ(g.e->window.namePlate.state, kPlateHidden);
}

TEST(NamePlate, PageClearKeepsOrHidesThePlate) {
  struct Case {
    int plateStyle, keepOff, afterClear, afterNextLine;
  };
  for (const Case c : {Case{0, 0, kPlateKept, kPlateHidden}, Case{0, 1, kPlateHidden, kPlateHidden},
                       Case{1, 0, kPlateHidden, kPlateHidden}}) {
    PlateGame g;
    g.Start();
    g.e->settings.namePlateStyle = c.plateStyle;
    g.e->vars.scene[window_cell::kKeepPlateOff] = c.keepOff;
    SetSpeakerPlate(*g.e, "AB", 0xFFFFFF);
    ClearMessage(*g.e);
    EXPECT_EQ(g.e->window.namePlate.state, c.afterClear) << c.plateStyle << c.keepOff;
    ShowTextLine(*g.e, "CD", 0xFFFFFF);
    EXPECT_EQ(g.e->window.namePlate.state, c.afterNextLine);
  }
  // A shown plate is not hidden by the next line; only a kept one is.
  PlateGame g;
  g.Start();
  SetSpeakerPlate(*g.e, "AB", 0xFFFFFF);
  ShowTextLine(*g.e, "CD", 0xFFFFFF);
  EXPECT_EQ(g.e->window.namePlate.state, kPlateShown);
}

TEST(NamePlate, DrawnOnThePlateOrAloneByPlateStyle) {
  PlateGame g;
  g.Start();
  OpenWindow(*g.e, 0);
  SetSpeakerPlate(*g.e, "A", 0xFF0000);
  g.Compose();
  // Plate at the window (100, 300) plus the plate offset (10, -30); the name 6, 4 further in.
  EXPECT_EQ(g.Pixel(110, 270), 0x404040u);
  EXPECT_EQ(g.Pixel(116, 274), 0xFF0000u);
  g.e->settings.namePlateStyle = 1;
  g.Compose();
  EXPECT_EQ(g.Pixel(110, 270), 0u);
  EXPECT_EQ(g.Pixel(106, 304), 0xFF0000u);  // from the window position itself
  ClearNamePlate(*g.e);
  g.Compose();
  EXPECT_EQ(g.Pixel(106, 304), 0u);
}

}  // namespace
}  // namespace vesk::test
