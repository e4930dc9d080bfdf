// The platform's movie player on movies written by our own encoder: which picture shows at each
// moment, when the movie ends, its sound in the mixer, and files that are not movies at all.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "app/test_engine.h"
#include "platform/mixer.h"
#include "platform/movie_writer.h"
#include "platform/platform.h"
#include "temp_dir.h"

namespace vesk {
namespace {

// Picture i is a flat grey of 20 + 20 i.
int GreyOf(int index) {
  return 20 + 20 * index;
}

MovieRecipe Greys(int frames, double toneHz = 0) {
  MovieRecipe r;
  r.frameCount = frames;
  r.toneHz = toneHz;
  r.drawFrame = [](int i, std::vector<uint8_t>& bgra) {
    for (size_t k = 0; k < bgra.size(); k += 4) {
      bgra[k] = bgra[k + 1] = bgra[k + 2] = uint8_t(GreyOf(i));
      bgra[k + 3] = 255;
    }
  };
  return r;
}

class MoviePlayerTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { p.backend = std::make_unique<test::FakeBackend>(clock); }
  void TearDown() override { MovieRelease(p); }

  std::filesystem::path Write(const MovieRecipe& r, const std::string& stem = "m") {
    const auto file = dir.path() / (stem + GetParam());
    std::string error;
    EXPECT_TRUE(WriteMovie(file, r, error)) << error;
    return file;
  }

  // Grey of the centre pixel of the picture due `ms` after the start.
  int GreyAt(int64_t ms) {
    clock.nowMs = start + ms;
    const Image* img = GetImage(p, MovieImage(p));
    if (!img) return -1;
    return img->bgra[(size_t(img->height / 2) * size_t(img->width) + size_t(img->width / 2)) * 4];
  }

  test::FakeClock clock;
  Platform p;
  test::TempDir dir;
  int64_t start = clock.nowMs;
};

INSTANTIATE_TEST_SUITE_P(Formats, MoviePlayerTest, ::testing::Values(".mpg", ".ogv"));

TEST_P(MoviePlayerTest, EachPictureShowsForItsThirtiethOfASecondThenTheMovieEnds) {
  const auto file = Write(Greys(10));
  std::string error;
  ASSERT_TRUE(MoviePlay(p, file, error)) << error;
  // Picture i is due from floor(i * 1000 / 30) ms; the last one ends at 333 ms.
  const struct {
    int64_t ms;
    int index;
  } cases[] = {{0, 0}, {32, 0}, {34, 1}, {99, 2}, {101, 3}, {299, 8}, {300, 9}, {332, 9}};
  for (const auto& c : cases) {
    EXPECT_NEAR(GreyAt(c.ms), GreyOf(c.index), 4) << "at " << c.ms << " ms";
    EXPECT_TRUE(MovieIsPlaying(p)) << "at " << c.ms << " ms";
  }
  clock.nowMs = start + 334;
  EXPECT_FALSE(MovieIsPlaying(p));
  EXPECT_EQ(MovieProblems(p), "");
  const Image* img = GetImage(p, MovieImage(p));
  ASSERT_NE(img, nullptr);
  EXPECT_EQ(img->width, 64);
  EXPECT_EQ(img->height, 48);
}

TEST_P(MoviePlayerTest, APauseHoldsTheClockAndReleaseFreesEverything) {
  const auto file = Write(Greys(10, 440));
  std::string error;
  ASSERT_TRUE(MoviePlay(p, file, error)) << error;
  EXPECT_EQ(LiveImageCount(p), 1);
  EXPECT_EQ(LiveSoundCount(p), 1);
  GreyAt(40);
  MoviePause(p);
  EXPECT_NEAR(GreyAt(5000), GreyOf(1), 4);
  EXPECT_TRUE(MovieIsPlaying(p));
  MovieRelease(p);
  EXPECT_FALSE(MovieIsPlaying(p));
  EXPECT_EQ(MovieImage(p), kNoHandle);
  EXPECT_EQ(LiveImageCount(p), 0);
  EXPECT_EQ(LiveSoundCount(p), 0);
}

// Root mean square of the mixer's output over `ms` of play, advancing the clock with it.
double MixedLevel(Platform& p, test::FakeClock& clock, int ms) {
  double sum = 0;
  int64_t n = 0;
  std::vector<int16_t> out;
  for (int step = 0; step < ms / 16; ++step) {
    clock.nowMs += 16;
    MovieIsPlaying(p);  // keeps the sound ring filled
    out.assign(705 * 2, 0);
    MixFrames(PlatformMixer(p), out.data(), 705);
    for (int16_t s : out) sum += double(s) * s;
    n += int64_t(out.size());
  }
  return std::sqrt(sum / double(n));
}

TEST_P(MoviePlayerTest, TheSoundPlaysThroughTheMixerAtTheMovieVolume) {
  auto r = Greys(30, 440);
  r.toneAmplitude = 10000;
  const auto file = Write(r);
  std::string error;
  ASSERT_TRUE(MoviePlay(p, file, error)) << error;
  // A sine of amplitude 10000 has an RMS of about 7071 on both channels.
  EXPECT_NEAR(MixedLevel(p, clock, 480), 7071, 1000);
  SetMovieVolume(p, 10000 - 600);  // 6 dB down: half the amplitude
  MixedLevel(p, clock, 32);        // past the gain's glide
  EXPECT_NEAR(MixedLevel(p, clock, 320), 3544, 600);
  SetMovieVolume(p, 0);
  MixedLevel(p, clock, 32);
  EXPECT_EQ(MixedLevel(p, clock, 96), 0);
}

TEST_P(MoviePlayerTest, FilesThatAreNotMoviesAreRefusedAndTruncatedOnesEnd) {
  const auto good = Write(Greys(30, 440));
  std::vector<char> bytes(std::filesystem::file_size(good));
  std::ifstream(good, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
  auto writeFile = [&](const std::string& name, size_t size, char fill) {
    const auto file = dir.path() / name;
    std::string data(size, fill);
    if (fill == 0) data.assign(bytes.data(), std::min(size, bytes.size()));
    std::ofstream(file, std::ios::binary) << data;
    return file;
  };
  std::string error;
  for (const auto& file : {writeFile("empty", 0, 'x'), writeFile("text", 5000, 'x'),
                           writeFile("head", 64, 0), dir.path() / "missing"}) {
    error.clear();
    EXPECT_FALSE(MoviePlay(p, file, error)) << file;
    EXPECT_NE(error, "") << file;
    EXPECT_EQ(LiveImageCount(p), 0) << file;
    EXPECT_FALSE(MovieIsPlaying(p));
  }
  // Half of the file: refused, or what is there plays and the movie still ends.
  error.clear();
  if (!MoviePlay(p, writeFile("half", bytes.size() / 2, 0), error)) {
    EXPECT_NE(error, "");
    return;
  }
  int frames = 0;
  while (MovieIsPlaying(p) && frames < 200) {
    clock.nowMs += 16;
    ++frames;
  }
  EXPECT_LT(frames, 200);
}

}  // namespace
}  // namespace vesk
