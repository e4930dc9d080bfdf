/*
 * Tests layer state two ways: by reading the engine's sprite, object and scene cells after a call,
 * and by composing a frame and sampling pixels. Character layouts are committed by ShowLayout,
 * which sets the count and names before SetCharacters. Positions in the worked examples follow
 * from the 640 x 480 screen and picture sizes chosen in each test.
 */
#include "graphics/layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/compose_frame.h"
#include "graphics/graphics_fixture.h"
#include "graphics/picture_cache.h"
#include "graphics/scene_cells.h"

namespace vesk::test {
namespace {

// A name is set for every slot up to the count before SetCharacters commits the layout. An empty
// name leaves that slot without parts.
void ShowLayout(Engine& e, const std::vector<std::string>& names) {
  SetCharacterCount(e, static_cast<int>(names.size()));
  for (size_t i = 0; i < names.size(); ++i) SetCharacterName(e, static_cast<int>(i), names[i]);
  SetCharacters(e, kNoEffect);
}

TEST(Layers, SolidBackgroundDigitsAreSixteenths) {
  struct Case {
    const char* name;
    uint32_t rgb;
  };
  // Each digit after "S" is a sixteenth, so 'A' becomes 0xA0 and '1' becomes 0x10. Lower-case 'f'
  // reads as 0xFF, while upper-case 'F' reads as 0xF0.
  for (const Case& c : {Case{"SF80", 0xF08000}, Case{"Sf80", 0xFF8000}, Case{"S0A1", 0x00A010}}) {
    GraphicsGame g;
    SetBackground(*g.e, c.name, kNoEffect);
    g.Compose();
    EXPECT_EQ(g.Pixel(0, 0), c.rgb) << c.name;
    EXPECT_EQ(g.Pixel(639, 479), c.rgb) << c.name;
  }
}

TEST(Layers, BackgroundNamesTakeTheSelectedVariant) {
  GraphicsGame g;
  g.AddSolid("ROOM_DAY", 640, 480, 0xFFFF0000);
  g.AddSolid("ROOM_NIGHT", 640, 480, 0xFF0000FF);
  // The prefix table gives ROOM two suffixes. Selection 2 picks _NIGHT even though the script
  // wrote room_day, and selection 1 picks _DAY.
  g.e->startup.sets.prefixes = {{"ROOM", {"_DAY", "_NIGHT"}}};
  g.e->vars.scene[kCellVariantSelection] = 2;
  SetBackground(*g.e, "room_day", kNoEffect);
  g.Compose();
  EXPECT_EQ(g.Pixel(5, 5), 0x0000FFu);
  EXPECT_EQ(g.e->graphics.background.name, "room_day");  // as written, for the rebuild
  g.e->vars.scene[kCellVariantSelection] = 1;
  SetBackground(*g.e, "room_day", kNoEffect);
  g.Compose();
  EXPECT_EQ(g.Pixel(5, 5), 0xFF0000u);
}

TEST(Layers, SolidOverlayAlphaDigit) {
  GraphicsGame g;
  SetBackground(*g.e, "SFFF", kNoEffect);
  SetOverlay(*g.e, "S0008", kNoEffect);  // black at alpha 128
  g.Compose();
  // Black at alpha 128 over 0xF0 halves each channel to 0x78. Setting the overlay to "OFF" removes
  // it.
  EXPECT_EQ(g.Pixel(5, 5), 0x787878u);
  SetOverlay(*g.e, "OFF", kNoEffect);
  g.Compose();
  EXPECT_EQ(g.Pixel(5, 5), 0xF0F0F0u);
}

// Neither a missing picture nor a missing set replaces the shown layer, so the background keeps
// both the S00F colour and its name.
TEST(Layers, MissingPicturesKeepTheLayer) {
  GraphicsGame g;
  SetBackground(*g.e, "S00F", kNoEffect);
  SetBackground(*g.e, "NOPE", kNoEffect);
  SetBackground(*g.e, "#NOSET", kNoEffect);
  g.Compose();
  EXPECT_EQ(g.Pixel(1, 1), 0x0000F0u);
  EXPECT_EQ(g.e->graphics.background.name, "S00F");
  // "GRA:#NOSET がない"
  EXPECT_EQ(g.e->reports.lines.back(), "script: GRA:#NOSET \x82\xaa\x82\xc8\x82\xa2");
}

// table[n - 1][p] is the draw order for n characters under pattern p. Pattern 3 always runs from
// the last slot down to slot 0, and pattern 4 always runs upward. Pattern 7 falls back to plain
// slot order 0 to n - 1.
TEST(Layers, DrawOrdersOfEveryLayoutAndPattern) {
  const std::vector<std::vector<std::vector<int>>> table = {
      {{0}, {0}, {0}, {0}, {0}},
      {{0, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 1}},
      {{0, 2, 1}, {2, 1, 0}, {0, 1, 2}, {2, 1, 0}, {0, 1, 2}},
      {{0, 3, 1, 2}, {0, 3, 2, 1}, {0, 3, 1, 2}, {3, 2, 1, 0}, {0, 1, 2, 3}},
      {{0, 4, 1, 3, 2}, {0, 4, 3, 2, 1}, {0, 4, 1, 2, 3}, {4, 3, 2, 1, 0}, {0, 1, 2, 3, 4}},
  };
  for (int n = 1; n <= 5; ++n) {
    for (int p = 0; p < 5; ++p) {
      const auto order = DrawOrder(n, p);
      EXPECT_EQ(std::vector<int>(order.begin(), order.end()), table[n - 1][p]) << n << "/" << p;
    }
    const auto plain = DrawOrder(n, 7);
    EXPECT_EQ(plain.size(), static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) EXPECT_EQ(plain[static_cast<size_t>(i)], i);
  }
}

TEST(Layers, PatternThreeDrawsSlotZeroInFront) {
  // Width 640: layout 4 centres at -130, 170, 470, 770; 400-wide bodies overlap at x 0..69.
  for (int pattern : {0, 3}) {
    GraphicsGame g;
    const uint32_t colours[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    for (int i = 0; i < 4; ++i) g.AddSolid("C" + std::to_string(i), 400, 100, colours[i]);
    g.e->vars.scene[kCellDrawPattern] = pattern;
    ShowLayout(*g.e, {"c0", "c1", "c2", "c3"});
    g.Compose();
    // Pattern 3 draws slot 0, which is red, last. Pattern 0 draws slot 1, which is green, after
    // slot 0, so green wins at x 10. Row 470 lies inside the 100-pixel-tall bodies.
    EXPECT_EQ(g.Pixel(10, 470), pattern == 3 ? 0xFF0000u : 0x00FF00u);
  }
}

// The 15 cells hold the layouts for 1 to 5 characters in turn (1 + 2 + 3 + 4 + 5 cells). On 1280
// pixels the five-character layout is spaced 250 apart. With position mode 1, a standard position
// of 25 gives 1280 * 25 / 100 = 320 for the first base.
TEST(Layers, DefaultLayoutTables) {
  GraphicsGame wide(800, 600);
  const int* x = &wide.e->vars.scene[kCellLayoutXBase];
  EXPECT_EQ(std::vector<int>(x, x + 15), (std::vector<int>{400, 250, 550, 150, 400, 650, 150, 300,
                                                           500, 650, 100, 250, 400, 550, 700}));
  GraphicsGame other(1280, 720);
  const int* y = &other.e->vars.scene[kCellLayoutXBase];
  EXPECT_EQ(std::vector<int>(y + 10, y + 15), (std::vector<int>{140, 390, 640, 890, 1140}));
  other.e->settings.standardSpritePositionMode = 1;
  other.e->settings.standardSpritePositions[0] = 25;
  FillLayoutDefaults(*other.e);
  EXPECT_EQ(other.e->vars.scene[kCellLayoutXBase], 320);
  EXPECT_EQ(other.e->vars.scene[kCellSlotAlpha + 4], 255);
  EXPECT_EQ(other.e->vars.scene[kCellCharacterAlpha + 4], 255 * 256);
}

TEST(Layers, LayoutGapAndSpriteSetPlacement) {
  GraphicsGame g;
  g.AddSolid("BODY", 100, 200, 0xFF00FF00);
  g.AddSolid("FACE", 10, 10, 0xFFFF0000);
  g.e->startup.sets.spriteAliases = {"#GIRL", "BODY,30", "FACE,5,7", "#NEXT", "OTHER"};
  // LayoutBase(3) addresses the three-character layout, and + 2 addresses its third slot. That
  // slot's y base is lowered by 20.
  g.e->vars.scene[kCellLayoutYBase + LayoutBase(3) + 2] = -20;
  ShowLayout(*g.e, {"body", "", "#girl"});
  const auto& s = g.e->graphics.sprites;
  EXPECT_EQ(s[0].left, 0 - 50);  // 320 - 320, plain picture: no layout y offset
  EXPECT_EQ(s[0].top, 480 - 200);
  EXPECT_EQ(s[1].partCount, 0);
  EXPECT_EQ(s[2].left, 640 - 50);
  EXPECT_EQ(s[2].top, 480 - 200 - 20 + 30);  // y taken from x when y is missing
  EXPECT_EQ(s[2].partCount, 2);
  g.Compose();
  // The body's top is 290, so the face part at (5, 7) covers x 595 and y 297. The sample at x 610,
  // y 300 lies on the body only.
  EXPECT_EQ(g.Pixel(640 - 50 + 5, 290 + 7), 0xFF0000u);  // the part over the body
  EXPECT_EQ(g.Pixel(640 - 50 + 20, 300), 0x00FF00u);
}

TEST(Layers, ReleasingUnusedPicturesKeepsWhatIsShown) {
  GraphicsGame g;
  g.AddSolid("BODY", 20, 20, 0xFF00FF00);
  g.AddSolid("OTHER", 20, 20, 0xFFFF0000);
  ShowLayout(*g.e, {"other"});
  // Two layouts in a row leave OTHER loaded but shown by no slot. Releasing then frees three pixel
  // buffers, empties the picture cache and keeps only BODY's cache entry alive.
  ShowLayout(*g.e, {"body"});  // OTHER stays in the picture and body caches, unused
  const int pixelsBefore = LivePixelsCount(g.e->platform);
  ReleaseUnusedPictures(*g.e);
  EXPECT_EQ(g.e->graphics.pictures.count, 0);
  EXPECT_EQ(LivePixelsCount(g.e->platform), pixelsBefore - 3);  // two cached, OTHER's copy
  std::vector<std::string> kept;
  for (const ImageCacheEntry& entry : g.e->graphics.bodies) {
    if (entry.age > 0) kept.push_back(entry.name);
  }
  EXPECT_EQ(kept, std::vector<std::string>{"BODY"});
  g.Compose();
  EXPECT_EQ(g.Pixel(320, 470), 0x00FF00u);
}

TEST(Layers, VerticalAnchorModes) {
  GraphicsGame g;
  g.e->settings.spriteBottomOffset = 10;
  // Mode 0 anchors to the bottom: 480 - 100 + 10 = 390. Mode 1 anchors to the top at 0. Mode 2
  // takes 90% of 480, which is 432, and subtracts 50, the 100-pixel height at 50% scale.
  EXPECT_EQ(VerticalBase(*g.e, 100), 480 - 100 + 10);
  g.e->settings.spriteAnchorMode = 1;
  EXPECT_EQ(VerticalBase(*g.e, 100), 0);
  g.e->settings.spriteAnchorMode = 2;
  g.e->settings.spriteAnchorLinePercent = 90;
  g.e->settings.spriteScalePercent = 50;
  EXPECT_EQ(VerticalBase(*g.e, 100), 432 - 50);
}

TEST(Layers, EmotionNameIsCutAfterTheLastSingleByteAt) {
  GraphicsGame g;
  g.AddSolid("A@B", 4, 4, 0xFF000000);
  // "\x82\x40" is a double-byte character whose trail byte is '@'.
  ShowLayout(*g.e, {"a@b@ase", "\x82\x40x"});
  EXPECT_EQ(g.e->graphics.emotionNames[0], "ASE");
  EXPECT_EQ(g.e->graphics.sprites[0].partCount, 1);
  EXPECT_EQ(g.e->graphics.emotionNames[1], "");
}

TEST(Layers, FreePlacementAndRemoval) {
  GraphicsGame g;
  g.AddSolid("P", 40, 60, 0xFF0000FF);
  PlaceCharacter(*g.e, 7, "p", 100, -5);
  const SpriteSlot& s = g.e->graphics.sprites[7];
  EXPECT_EQ(g.e->graphics.characterCount, -1);
  // A 40 x 60 picture at centre x 100 with y offset -5 gives left 100 - 20 = 80, top 480 - 60 - 5
  // = 415 and centreY 445. A characterCount of -1 marks free placement.
  EXPECT_EQ(s.left, 80);
  EXPECT_EQ(s.top, 480 - 60 - 5);
  EXPECT_EQ(s.centreY, s.top + 30);
  EXPECT_EQ(g.e->vars.scene[kCellLayoutXBase + 7], 100);
  g.Compose();
  EXPECT_EQ(g.Pixel(80, 480 - 65), 0x0000FFu);
  g.e->sprites.zoom[7] = 50;  // 20 x 30 around the centre (100, 445)
  g.Compose();
  // At 50% zoom the box is x 90..109 and y 430..459, so x 85 falls outside it and x 95 falls
  // inside.
  EXPECT_EQ(g.Pixel(85, 435), 0u);
  EXPECT_EQ(g.Pixel(95, 435), 0x0000FFu);
  // A slot of -1 removes every character.
  RemoveCharacter(*g.e, -1);
  g.Compose();
  EXPECT_EQ(g.Pixel(100, 445), 0u);
  PlaceCharacter(*g.e, 40, "p", 0, 0);  // out of range: ignored
  EXPECT_EQ(g.e->graphics.sprites[0].partCount, 0);
}

TEST(Layers, ObjectsAndDeleteAll) {
  GraphicsGame g;
  g.AddSolid("OB", 10, 10, 0xFFFFFFFF);
  for (int k = 0; k < kObjectCount; ++k) SetObject(*g.e, k, "ob", k, 0);
  // Every object record takes 8 cells. A new object gets level 2 and alpha 255, and its x is the
  // value passed in.
  EXPECT_EQ(g.e->vars.scene[kCellObjects + 8 * 31 + kObjLevel], 2);
  EXPECT_EQ(g.e->vars.scene[kCellObjects + 8 * 31 + kObjX], 31);
  EXPECT_EQ(g.e->vars.scene[kCellObjects + 8 * 31 + kObjAlpha], 255);
  DeleteObject(*g.e, -1);
  for (int k = 0; k < kObjectCount; ++k) {
    EXPECT_EQ(g.e->vars.scene[kCellObjects + 8 * k + kObjLevel], 0);
    EXPECT_TRUE(g.e->graphics.objects[static_cast<size_t>(k)].name.empty());
  }
}

TEST(Layers, CharacterAnimationEndStates) {
  GraphicsGame g;
  g.AddSolid("P", 10, 10, 0xFFFFFFFF);
  ShowLayout(*g.e, {"p"});
  auto& s = g.e->vars.scene;
  AnimateCharacter(*g.e, 0, 0, 0, 50, 60);  // IN with time 0: at once, full alpha
  EXPECT_EQ(s[kCellDisplacementX], 0);
  EXPECT_EQ(s[kCellCharacterAlpha], 255 * 256);
  const int64_t before = g.e->platform.presentedFrames;
  // A time of 160 plays over 10 presented frames. The displacement cells hold 256ths, so an end
  // value of 30 is stored as 30 * 256. At the end the alpha is 0 and the composed image is
  // released.
  AnimateCharacter(*g.e, 1, 0, 160, 30, 0);  // OUT over 10 frames
  EXPECT_EQ(g.e->platform.presentedFrames - before, 10);
  EXPECT_EQ(s[kCellDisplacementX], 30 * 256);
  EXPECT_EQ(s[kCellCharacterAlpha], 0);
  EXPECT_EQ(g.e->graphics.sprites[0].composedImage, kNoHandle);
}

TEST(Layers, ObjectAnimationGlidesBack) {
  GraphicsGame g;
  g.AddSolid("OB", 4, 4, 0xFFFFFFFF);
  SetObject(*g.e, 3, "ob", 100, 50);
  // OBJ_IN glides back to the object's own position and ends fully opaque. OBJ_OUT ends at the
  // given point with alpha 0.
  AnimateObject(*g.e, 0, 3, 64, 0, 0);  // OBJ_IN from (0, 0) back to (100, 50)
  const int* rec = &g.e->vars.scene[kCellObjects + 8 * 3];
  EXPECT_EQ(rec[kObjX], 100);
  EXPECT_EQ(rec[kObjY], 50);
  EXPECT_EQ(rec[kObjAlpha], 255);
  AnimateObject(*g.e, 1, 3, 0, 7, 8);
  EXPECT_EQ(rec[kObjX], 7);
  EXPECT_EQ(rec[kObjAlpha], 0);
}

TEST(Layers, RestoreSceneRebuildsTheSamePicture) {
  GraphicsGame g;
  g.AddPicture("BG", 640, 480,
               [](int x, int y) { return 0xFF000000u | (x & 0xFF) << 8 | (y & 0xFF); });
  g.AddSolid("PART", 20, 20, 0xFFFF0000);
  g.AddSolid("CH", 100, 300, 0xC000FF00);
  g.AddSolid("OB", 30, 30, 0xFF0000FF);
  g.e->startup.sets.backgroundAliases = {"#ROOM", "BG,0,0", "PART,10,10"};
  g.e->game.gameMode = kModeScript;
  SetBackground(*g.e, "#ROOM", kNoEffect);
  ShowLayout(*g.e, {"ch", "ch"});
  SetObject(*g.e, 0, "ob", 300, 100);
  g.Compose();
  // Snapshots the composed frame. RestoreScene then rebuilds every layer, and the next frame must
  // match the snapshot byte for byte. The sample at (15, 15) lies inside PART, which covers
  // 10..29.
  const Image before = *GetImage(g.e->platform, kBackBuffer);
  RestoreScene(*g.e);
  g.Compose();
  EXPECT_EQ(GetImage(g.e->platform, kBackBuffer)->bgra, before.bgra);
  EXPECT_EQ(g.Pixel(15, 15), 0xFF0000u);
}

TEST(Layers, BackgroundZoomDoublesAroundTheCentre) {
  GraphicsGame g;
  g.AddPicture("BG", 640, 480, [](int x, int) { return x < 320 ? 0xFFFF0000u : 0xFF0000FFu; });
  SetBackgroundZoom(*g.e, 2000, 0, 0, 0);
  // A zoom requested before any background waits until the next SetBackground, which turns it into
  // a zoomable background. Its centre is stored in 256ths.
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgZoomRequested);
  SetBackground(*g.e, "BG", kNoEffect);
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgZoomable);
  EXPECT_EQ(g.e->vars.scene[kCellZoomCentreX], 320 * 256);
  g.Compose();
  EXPECT_EQ(g.Pixel(318, 240), 0xFF0000u);
  EXPECT_EQ(g.Pixel(322, 240), 0x0000FFu);
  SetBackgroundZoom(*g.e, 2000, 160, 160, 240);  // glide over 10 frames to the red half
  for (int i = 0; i < 10; ++i) g.Compose();
  EXPECT_EQ(g.e->vars.scene[kCellZoomCentreX], 160 * 256);
  // At 2x zoom with centre 160, screen x 600 maps to 160 + (600 - 320) / 2 = 300. That is left of
  // 320, so the pixel is red.
  EXPECT_EQ(g.Pixel(600, 240), 0xFF0000u);
  SetBackgroundZoom(*g.e, 0, 0, 0, 0);
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgZoomCancelling);
  g.Compose();  // the zoomed picture stays until the next background
  EXPECT_EQ(g.Pixel(600, 240), 0xFF0000u);
  SetBackground(*g.e, "SFFF", kNoEffect);
  EXPECT_EQ(g.e->vars.scene[kCellBackgroundMode], kBgPlain);
  g.Compose();
  EXPECT_EQ(g.Pixel(600, 240), 0xF0F0F0u);

  SetBackgroundZoom(*g.e, 2000, 0, 0, 0);  // requested, then cancelled before it was built
  SetBackgroundZoom(*g.e, 0, 0, 0, 0);
  g.Compose();
  EXPECT_EQ(g.Pixel(600, 240), 0xF0F0F0u);
}

// Every frame a blocking animation draws, as the colours at two points of the moving figure.
std::vector<std::pair<uint32_t, uint32_t>> gMoveFrames;

// Installed as the blocking-frame hook, it composes each frame the animation waits on. The body
// sits at left 320 - 50 = 270 and top 480 - 200 = 280. The face part covers x 290..299 and y
// 287..296, so the first probe falls on the face over the transparent half of the body, and the
// second falls on the opaque green half.
int RecordMoveFrame(Engine& e) {
  ComposeFrame(e);
  const Image* back = GetImage(e.platform, kBackBuffer);
  const auto rgb = [&](int x, int y) {
    const uint8_t* p = &back->bgra[(size_t(y) * size_t(back->width) + size_t(x)) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  };
  gMoveFrames.emplace_back(rgb(270 + 22, 280 + 9), rgb(270 + 60, 280 + 100));
  return 0;
}

// Many loads after a figure and a background set were shown make the picture cache free and
// reuse the buffers they were loaded from; the move and the rebuild must still show them.
TEST(Layers, FiguresAndBackgroundPartsOutliveThePictureCache) {
  GraphicsGame g;
  g.AddPicture("BODY", 100, 200, [](int x, int) { return x < 50 ? 0u : 0xFF00FF00u; });
  g.AddSolid("FACE", 10, 10, 0xFFFF0000);
  g.AddSolid("PART", 20, 20, 0xFF0000FF);
  g.AddSolid("ROOM", 640, 480, 0xFF000000);
  for (int i = 0; i < 52; ++i) g.AddSolid("O" + std::to_string(i), 8, 8, 0xFFFFFF00);
  g.e->startup.sets.spriteAliases = {"#GIRL", "BODY,0", "FACE,20,7"};
  g.e->startup.sets.backgroundAliases = {"#ROOM", "ROOM,0,0", "PART,100,10"};
  g.e->game.gameMode = kModeScript;
  SetBackground(*g.e, "#ROOM", kNoEffect);
  ShowLayout(*g.e, {"#girl"});
  for (int i = 0; i < 52; ++i) SetObject(*g.e, i % kObjectCount, "o" + std::to_string(i), 0, 0);
  DeleteObject(*g.e, -1);

  gMoveFrames.clear();
  g.e->runBlockingFrame = RecordMoveFrame;
  // A time of 32 plays over two frames, as the size check on the next line requires. The face
  // reads 0xFE0000 because 255 * 255 >> 8 gives 254.
  AnimateCharacter(*g.e, 2, 0, 32, 0, 0);  // MOV_SPR in place over two frames
  ASSERT_EQ(gMoveFrames.size(), 2u);
  for (const auto& [part, body] : gMoveFrames) {
    EXPECT_EQ(part, 0xFE0000u);  // the face over transparent body pixels keeps its coverage
    EXPECT_EQ(body, 0x00FF00u);
  }

  RestoreScene(*g.e);
  g.Compose();
  // (105, 15) lies inside PART, which the #ROOM set places at 100..119 by 10..29.
  EXPECT_EQ(g.Pixel(105, 15), 0x0000FFu);
  EXPECT_EQ(g.Pixel(270 + 60, 280 + 100), 0x00FF00u);
}

}  // namespace
}  // namespace vesk::test
