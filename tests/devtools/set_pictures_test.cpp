// Set previews: the layout of a background alias and of a sprite alias on the pixels of the
// written pictures, the bitmap form, refused names and the command line on the demo game.
#include "devtools/set_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/pixel_ops.h"
#include "platform/platform.h"
#include "support/run_vesk.h"
#include "support/test_paths.h"
#include "support/test_picture.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Screen size of every preview: each written picture covers the whole screen, so the bitmap below
// holds 54 + 64 × 48 × 4 = 12342 bytes.
constexpr int kW = 64, kH = 48;

// An engine on a 64 x 48 screen whose pictures are solid blocks drawn into a temporary vq_pg.
class SetPreview : public ::testing::Test {
 protected:
  void SetUp() override {
    // Named after the running test so that no two tests share a folder; anything left by an
    // earlier run is removed before the folders are made.
    root_ = fs::temp_directory_path() /
            ("vesk_sets_" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "game" / "vq_pg");
    e_.gameDir = root_ / "game";
    e_.reports.quiet = true;
    e_.sys.screenWidth = kW;
    e_.sys.screenHeight = kH;
  }
  void TearDown() override { fs::remove_all(root_); }

  // Writes name.png of w × h pixels, all in one colour. An ASSERT failure here returns only from
  // this helper, not from the test.
  void Block(const std::string& name, int w, int h, uint32_t argb) {
    std::string error;
    ASSERT_TRUE(test::WriteTestPicture(
        e_.gameDir / "vq_pg" / (name + ".png"), w, h, [&](int, int) { return argb; }, error))
        << error;
  }

  // Writes the script container, opens the archives and gathers each result ComposeSetPictures
  // reports, in the order they are reported.
  std::vector<SetPictureResult> Compose(SetKind kind,
                                        SetPictureFormat format = SetPictureFormat::kPng) {
    // A game always has a script container; the picture folders are looked at once it opens.
    const uint8_t emptyScripts[16] = {'V', 'Q', 'N', '0', 13};
    std::string error;
    EXPECT_TRUE(WriteFileAtomically(e_.gameDir / "vq_scr.vsk", emptyScripts, 16, error)) << error;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(OpenArchives(e_));
    std::vector<SetPictureResult> results;
    ComposeSetPictures(e_, kind, root_ / "out", format,
                       [&](const SetPictureResult& r) { results.push_back(r); });
    return results;
  }

  // Pixel (x, y) of a written PNG as 0xAARRGGBB.
  uint32_t At(const fs::path& file, int x, int y) {
    // Loads the file afresh for each pixel and frees it afterwards. A failed load returns
    // 0xDEADBEEF, which no case expects, so the check fails instead of reading a null buffer.
    const PixelsHandle h = LoadPixelsFile(e_.platform, file);
    const PixelBuffer* b = GetPixelsAddress(e_.platform, h);
    if (b == nullptr) return 0xDEADBEEF;
    const uint32_t argb = PixelArgb(*b, x, y);
    ReleasePixels(e_.platform, h);
    return argb;
  }

  fs::path root_;
  Engine e_;
};

TEST_F(SetPreview, BackgroundStacksFiveLinesFirstAtTheCorner) {
  // BASE spans x 0-39 and y 0-29 from the corner, whatever its 20,20 says, so (40, 0) is already
  // outside.
  Block("BASE", 40, 30, 0xFF102030);
  Block("PART", 4, 4, 0xFFFF0000);
  Block("LATE", 4, 4, 0xFF00FF00);
  // Empty lines and pictures that cannot be found take no pixels, and NOPE comes back in missing.
  // LATE,50,0 falls past the five drawn lines, so (51, 1) stays clear.
  e_.startup.sets.backgroundAliases = {"#RULE_BG", "#ROOM",     "BASE,20,20", "PART,10,5", "",
                                       "NOPE",     "PART,0,40", "PART,30,40", "LATE,50,0", "#END"};
  const std::vector<SetPictureResult> r = Compose(kBackgroundSets);
  ASSERT_EQ(r.size(), 1u) << "headers without picture lines write nothing";
  EXPECT_EQ(r[0].name, "#ROOM");
  EXPECT_EQ(r[0].pictures, 5);
  EXPECT_EQ(r[0].missing, std::vector<std::string>{"NOPE"});
  const fs::path file = root_ / "out" / "#ROOM.png";
  EXPECT_EQ(r[0].file, file);
  struct Case {
    int x, y;
    uint32_t argb;
    const char* what;
  } cases[] = {
      {0, 0, 0xFF102030, "the first line ignores its position"},
      {39, 29, 0xFF102030, "the first picture's far corner"},
      {40, 0, 0x00000000, "outside every picture: transparent black"},
      {10, 5, 0xFFFF0000, "a later line at its x, y"},
      {31, 41, 0xFFFF0000, "the fifth line"},
      {51, 1, 0x00000000, "a sixth line is not drawn"},
  };
  for (const Case& c : cases) EXPECT_EQ(At(file, c.x, c.y), c.argb) << c.what;
}

TEST_F(SetPreview, SpriteGroupStandsCentredOnTheBottomEdge) {
  // Worked from the origin (22, 18): BODY covers x 22-42 and y 18-47, so its last pixel (42, 47)
  // sits on the bottom edge, and FACE,5,6 lands at (27, 24).
  Block("BODY", 21, 30, 0xFF0000FF);
  Block("FACE", 4, 4, 0x80FF0000);
  e_.startup.sets.spriteAliases = {"#RULE_SPR", "#A1X",     "BODY", "FACE,5,6",
                                   "#A1Y",      "BODY,1,0", "#END"};
  const std::vector<SetPictureResult> r = Compose(kSpriteSets);
  ASSERT_EQ(r.size(), 2u);
  // Origin: (64 / 2 - 21 / 2, 48 - 30) = (22, 18), the halves truncated.
  const fs::path x = root_ / "out" / "#A1X.png";
  const fs::path y = root_ / "out" / "#A1Y.png";
  EXPECT_EQ(At(x, 22, 18), 0xFF0000FFu);
  EXPECT_EQ(At(x, 21, 18), 0x00FFFFFFu) << "transparent white around the group";
  EXPECT_EQ(At(x, 42, 47), 0xFF0000FFu);
  // Red at half alpha over blue: red becomes 0xFF × 128 / 255 = 0x80, blue becomes 0xFF × 127 /
  // 255 = 0x7F, and alpha stays 0xFF.
  EXPECT_EQ(At(x, 27, 24), 0xFF80007Fu) << "a half-transparent face blends over the body";
  // BODY,1,0 starts one column to the right, at (23, 18), so the origin pixel stays empty.
  EXPECT_EQ(At(y, 22, 18), 0x00FFFFFFu) << "the first line's own offset moves it off the origin";
  EXPECT_EQ(At(y, 23, 18), 0xFF0000FFu);
}

TEST_F(SetPreview, BitmapFormAndRefusedNames) {
  Block("BASE", 2, 2, 0xFF112233);
  // The first alias climbs out of the output folder. It still yields a result, carrying an error,
  // and ESCAPE.BMP appears in neither place checked.
  e_.startup.sets.backgroundAliases = {"#A/../../ESCAPE", "BASE", "#OK", "BASE"};
  const std::vector<SetPictureResult> r = Compose(kBackgroundSets, SetPictureFormat::kBmp);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].error.empty());
  EXPECT_FALSE(fs::exists(root_ / "ESCAPE.BMP"));
  EXPECT_FALSE(fs::exists(root_ / "out" / "BMP" / "ESCAPE.BMP"));
  std::vector<uint8_t> bmp;
  ASSERT_TRUE(ReadWholeFile(root_ / "out" / "BMP" / "#OK.BMP", bmp));
  // A 54-byte header followed by 256-byte rows with no padding, since 64 × 4 is already a multiple
  // of four.
  ASSERT_EQ(bmp.size(), 54u + kW * kH * 4);
  // Offset 28 of the standard bitmap header is the bits-per-pixel field.
  EXPECT_EQ(bmp[28], 32) << "32 bits per pixel";
  // Bottom-up rows: the picture's top-left pixel is in the last row of the file.
  const size_t topLeft = 54 + size_t(kH - 1) * kW * 4;
  EXPECT_EQ(std::vector<uint8_t>(bmp.begin() + topLeft, bmp.begin() + topLeft + 4),
            (std::vector<uint8_t>{0x33, 0x22, 0x11, 0xFF}));
}

TEST(SetsTool, PreviewsTheDemosSets) {
  const fs::path out = fs::temp_directory_path() / "vesk_sets_tool";
  fs::remove_all(out);
  const test::RunResult r = test::RunVesk("sets preview '" + std::string(vesk::test::DemoDir()) +
                                          "' -o '" + out.string() + "'");
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("#ROOM: 3 pictures -> "), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("#HR1A: 2 pictures -> "), std::string::npos) << r.output;
  EXPECT_TRUE(fs::exists(out / "#SKY.png"));
  EXPECT_TRUE(fs::exists(out / "#AO2B.png"));
  EXPECT_EQ(test::RunVesk("sets preview '" + std::string(vesk::test::DemoDir()) + "'").status, 2);
  fs::remove_all(out);
}

}  // namespace
}  // namespace vesk
