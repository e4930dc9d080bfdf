// Picture sequences from JPEG frames written by the test itself: the frame shown at each moment,
// the end of the full-screen form, looping of the background form, and damaged frames.
#include "graphics/picture_sequence.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "effects_fixture.h"
#include "support/test_jpeg.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using test::EncodeGreyJpeg;

// Gives each test its own game folder with a vq_jpg subfolder for frames. The folder name joins
// the process id and the test name, so concurrent runs and different tests never share frames.
class Sequences : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    dir = fs::temp_directory_path() /
          ("vesk_seq_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers from an earlier run of the same test, which could otherwise supply frames.
    fs::remove_all(dir);
    fs::create_directories(dir / "vq_jpg");
    e->gameDir = dir;
  }
  // Deletes the folder and every frame written into it.
  void TearDown() override { fs::remove_all(dir); }

  void Write(const std::string& file, const std::vector<uint8_t>& bytes) {
    std::ofstream(dir / "vq_jpg" / file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }

  // Frames OP1..OP3 in greys 40, 120, 240.
  void WriteThreeFrames() {
    Write("OP1.JPG", EncodeGreyJpeg(40));
    Write("OP2.JPG", EncodeGreyJpeg(120));
    Write("OP3.JPG", EncodeGreyJpeg(240));
  }

  // Composes the full-screen form at `ms` after its start; -1 when it no longer draws.
  int ShownAt(int64_t ms, int64_t startMs) {
    clock.nowMs = startMs + ms;
    // Painting black first means a frame left from an earlier call cannot pass as the current one.
    Paint(0);
    return DrawFullScreenSequence(*e) ? Grey(kW / 2, kH / 2) : -1;
  }

  fs::path dir;
};

// JPEG is lossy, so decoded greys are compared within 3 levels.
void ExpectNear(int actual, int expected) {
  EXPECT_NEAR(actual, expected, 3);
}

// At 30 per second a frame lasts about 33.3 ms. So 0 and 33 show frame 1, 34 shows frame 2, and 67
// shows frame 3. At 100 ms frame 4 is due; it is missing, so the form ends and clears effectBusy.
TEST_F(Sequences, FullScreenPlaysEachFrameAtThirtyPerSecondAndEnds) {
  WriteThreeFrames();
  const int64_t start = clock.nowMs;
  ASSERT_TRUE(StartFullScreenSequence(*e, "op.mpg"));  // the extension is cut off
  EXPECT_EQ(e->game.effectBusy, 1);
  ExpectNear(ShownAt(0, start), 40);
  ExpectNear(ShownAt(33, start), 40);
  ExpectNear(ShownAt(34, start), 120);
  ExpectNear(ShownAt(67, start), 240);
  EXPECT_EQ(ShownAt(100, start), -1);  // frame 4 does not exist
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_FALSE(e->effects.fullScreenSequence.active);
}

// A rate of 10 per second gives 100 ms frames. A pressed button then ends the form at its next
// draw, releasing one image.
TEST_F(Sequences, RateFromSceneCellAndClickEnds) {
  WriteThreeFrames();
  e->vars.scene[kCellSequenceRate] = 10;
  const int64_t start = clock.nowMs;
  ASSERT_TRUE(StartFullScreenSequence(*e, "OP"));
  ExpectNear(ShownAt(99, start), 40);
  ExpectNear(ShownAt(100, start), 120);
  const int images = LiveImageCount(e->platform);
  e->sys.mouseButtons = 1;
  EXPECT_EQ(ShownAt(110, start), -1);
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(LiveImageCount(e->platform), images - 1);
}

// While the no-interrupt cell is set, a held button is ignored. Once cleared, skip mode alone ends
// the form.
TEST_F(Sequences, NoInterruptCellKeepsItRunningAndSkipEndsIt) {
  WriteThreeFrames();
  const int64_t start = clock.nowMs;
  ASSERT_TRUE(StartFullScreenSequence(*e, "OP"));
  e->sys.mouseButtons = 1;
  e->vars.scene[kCellNoInterrupt] = 1;
  ExpectNear(ShownAt(40, start), 120);
  e->sys.mouseButtons = 0;
  e->vars.scene[kCellNoInterrupt] = 0;
  e->game.skipMode = 1;
  EXPECT_EQ(ShownAt(50, start), -1);
}

TEST_F(Sequences, DamagedFrameIsPassedOverWithAReport) {
  WriteThreeFrames();
  std::vector<uint8_t> broken = EncodeGreyJpeg(120);
  // Keeping only the first half of OP2 makes it undecodable.
  broken.resize(broken.size() / 2);
  Write("OP2.JPG", broken);
  const int64_t start = clock.nowMs;
  ASSERT_TRUE(StartFullScreenSequence(*e, "OP"));
  // Frame 2 is due at 40 ms but unreadable, so frame 1 stays and a report line is added.
  ExpectNear(ShownAt(40, start), 40);  // frame 1 stays on screen
  EXPECT_FALSE(e->reports.lines.empty());
  ExpectNear(ShownAt(70, start), 240);
}

TEST_F(Sequences, NumberWidthFromTheFirstNameFound) {
  // Five digits: NAME10000 exists, so frame 1 is NAME00001.
  Write("W10000.JPG", EncodeGreyJpeg(10));
  Write("W00001.JPG", EncodeGreyJpeg(90));
  ASSERT_TRUE(StartFullScreenSequence(*e, "W"));
  // Width 5 was taken from W10000, so frame 1 is W00001 with grey 90, not W10000 with grey 10.
  EXPECT_EQ(e->effects.fullScreenSequence.digits, 5);
  ExpectNear(ShownAt(0, clock.nowMs), 90);
}

TEST_F(Sequences, MissingSequenceIsReported) {
  EXPECT_FALSE(StartFullScreenSequence(*e, "NONE"));
  EXPECT_EQ(e->game.effectBusy, 0);
  ASSERT_FALSE(e->reports.lines.empty());
  // "ANIM:NONE がない"
  EXPECT_NE(e->reports.lines.back().find("ANIM:NONE \x82\xaa\x82\xc8\x82\xa2"), std::string::npos);
  // A missing background sequence leaves the background mode cell at 0.
  StartBackgroundSequence(*e, "NONE", 0);
  EXPECT_EQ(e->vars.scene[kCellBackgroundMode], 0);
}

// The background form switches frames every 33 whole milliseconds: 32 shows frame 1, 33 frame 2,
// 66 frame 3. At 99 frame 4 is missing, so it restarts at frame 1 and counts from there, showing
// frame 2 at 132.
TEST_F(Sequences, BackgroundLoopsEveryThirtyThreeMilliseconds) {
  WriteThreeFrames();
  const int64_t start = clock.nowMs;
  StartBackgroundSequence(*e, "!OP", 0);
  EXPECT_EQ(e->vars.scene[kCellBackgroundMode], 5);
  EXPECT_EQ(e->game.effectBusy, 0);
  auto shown = [&](int64_t ms) {
    clock.nowMs = start + ms;
    Paint(0);
    DrawBackgroundSequence(*e);
    return Grey(0, 0);
  };
  ExpectNear(shown(32), 40);
  ExpectNear(shown(33), 120);
  ExpectNear(shown(66), 240);
  ExpectNear(shown(99), 40);  // frame 4 is missing: back to frame 1, the clock restarts here
  ExpectNear(shown(99 + 33), 120);
  // An empty name stops the background form and resets its mode cell.
  StartBackgroundSequence(*e, "", 0);
  EXPECT_EQ(e->vars.scene[kCellBackgroundMode], 0);
  EXPECT_FALSE(e->effects.backgroundSequence.active);
}

TEST(JpegDecode, RefusesDamagedData) {
  Platform p;
  std::string error;
  const std::vector<uint8_t> good = EncodeGreyJpeg(77);
  PixelsHandle h = DecodeJpegPixels(p, good, error);
  ASSERT_NE(h, kNoHandle);
  EXPECT_NEAR(GetPixelsAddress(p, h)->data[0], 77, 3);
  EXPECT_EQ(GetPixelsAddress(p, h)->data[3], 255);
  ReleasePixels(p, h);

  // Cuts to nothing, 3 bytes, 20 bytes, and all but the last 40 bytes; each must fail with an
  // error text.
  for (size_t cut : {size_t(0), size_t(3), size_t(20), good.size() - 40}) {
    std::vector<uint8_t> bad(good.begin(), good.begin() + std::ptrdiff_t(cut));
    EXPECT_EQ(DecodeJpegPixels(p, bad, error), kNoHandle) << "cut at " << cut;
    EXPECT_FALSE(error.empty());
  }
  std::vector<uint8_t> noise(400, 0x5A);
  EXPECT_EQ(DecodeJpegPixels(p, noise, error), kNoHandle);
  // A few hundred bytes claiming 16384 x 16384 would take gigabytes: refused from the header.
  EXPECT_EQ(DecodeJpegPixels(p, test::WithClaimedJpegSize(good, 16384, 16384), error), kNoHandle);
  EXPECT_EQ(error, "picture too large for its file");
  // None of the failures left a pixel buffer live, and the good one was released earlier.
  EXPECT_EQ(LivePixelsCount(p), 0);
}

}  // namespace
}  // namespace vesk
