// A whole headless run with a movie: a game built by our tools whose start script plays a movie
// packed in "vq_anim.vsk"; the run's screenshots, recorded sound, variables and temporary folder
// show how long it played, what it showed, that a click ends it and that its copy is gone.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/files.h"
#include "platform/movie_writer.h"
#include "platform/platform.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr int kShots = 40;

class MovieScenario : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(src / "scripts");
    fs::create_directories(game);
    fs::create_directories(temp);
    fs::create_directories(config / "vesk");
    std::ofstream(config / "vesk" / "registry.ini") << "[Software\\scn\\movie]\nMOVIE_TYPE=2\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    if (const char* old = getenv("TMPDIR")) oldTmpDir = old;
    setenv("TMPDIR", temp.c_str(), 1);  // where the movie is copied out of its container
    std::vector<char> settings(4096, 0);
    std::copy_n("scn", 3, &settings[128]);
    std::copy_n("movie", 5, &settings[160]);
    std::fill_n(&settings[1545], 5, char(255));  // full starting volume levels
    std::ofstream(game / "_CONFIG.VSK", std::ios::binary).write(settings.data(), 4096);
    std::ofstream(src / "scripts" / "_DEF.S") << "; definitions\n";
    std::ofstream(src / "scripts" / "_START.S") << "!V1=1\n@ANIM OP\n!V2=1\n";
  }
  void TearDown() override {
    unsetenv("XDG_CONFIG_HOME");
    if (oldTmpDir.empty()) {
      unsetenv("TMPDIR");
    } else {
      setenv("TMPDIR", oldTmpDir.c_str(), 1);
    }
  }

  // Ten 64x48 pictures at 30 per second, red then blue, with a 440 Hz tone: 333 ms.
  void MakeGame() {
    MovieRecipe r;
    r.frameCount = 10;
    r.toneHz = 440;
    r.drawFrame = [](int i, std::vector<uint8_t>& bgra) {
      for (size_t k = 0; k < bgra.size(); k += 4) {
        bgra[k] = i < 5 ? 0 : 255;
        bgra[k + 2] = i < 5 ? 255 : 0;
        bgra[k + 3] = 255;
      }
    };
    std::string error;
    ASSERT_TRUE(WriteMovie(src / "OP.mpg", r, error)) << error;
    ASSERT_EQ(
        test::RunVesk("build '" + (src / "scripts").string() + "' -o '" + game.string() + "' --all")
            .status,
        0);
    ASSERT_EQ(test::RunVesk("pack --family movie -o '" + (game / "vq_anim.vsk").string() + "' '" +
                            (src / "OP.mpg").string() + "'")
                  .status,
              0);
  }

  test::RunResult Play(const std::string& extra) {
    std::string args = "play --headless --frames " + std::to_string(kShots) +
                       " --dump-vars V1-V2 --audio-out '" + (dir.path() / "out.wav").string() + "'";
    for (int i = 0; i < kShots; ++i) {
      args += " --screenshot " + std::to_string(i) + ":'" + Shot(i).string() + "'";
    }
    return test::RunVesk(args + " " + extra + " '" + game.string() + "'");
  }

  fs::path Shot(int frame) const { return dir.path() / ("f" + std::to_string(frame) + ".png"); }

  // The centre of a screenshot: 'r' red, 'b' blue, '.' black, '?' anything else.
  char ShotColour(int frame) {
    Platform p;
    const PixelsHandle h = LoadPixelsFile(p, Shot(frame));
    const PixelBuffer* px = GetPixelsAddress(p, h);
    if (!px) return '?';
    const uint8_t* c = &px->data[(size_t(px->height / 2) * size_t(px->width) + px->width / 2) * 4];
    const auto near = [](int v, int want) { return std::abs(v - want) <= 8; };
    if (near(c[0], 0) && near(c[1], 0) && near(c[2], 255)) return 'r';
    if (near(c[0], 255) && near(c[1], 0) && near(c[2], 0)) return 'b';
    if (c[0] + c[1] + c[2] == 0) return '.';
    return '?';
  }

  std::string Film() {
    std::string film;
    for (int i = 0; i < kShots; ++i) film += ShotColour(i);
    return film;
  }

  // RMS of the recorded sound between two times in milliseconds.
  double SoundLevel(int fromMs, int toMs) {
    std::vector<uint8_t> wav;
    if (!ReadWholeFile(dir.path() / "out.wav", wav) || wav.size() < 44) return -1;
    const auto* s = reinterpret_cast<const int16_t*>(wav.data() + 44);
    const size_t count = (wav.size() - 44) / 2;
    double sum = 0;
    size_t n = 0;
    for (size_t i = size_t(fromMs) * 88; i < size_t(toMs) * 88 && i < count; ++i, ++n) {
      sum += double(s[i]) * s[i];
    }
    return n ? std::sqrt(sum / double(n)) : -1;
  }

  std::string oldTmpDir;
  test::TempDir dir;
  fs::path src = dir.path() / "src", game = dir.path() / "game", temp = dir.path() / "tmp",
           config = dir.path() / "config";
};

TEST_F(MovieScenario, TheMoviePlaysForItsPicturesAndSoundThenTheScriptGoesOn) {
  MakeGame();
  const test::RunResult r = Play("");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string film = Film();
  const size_t first = film.find('r');
  ASSERT_NE(first, std::string::npos) << film;
  // The pictures last 333 ms, the sound 13 MP2 blocks of 1152 samples (339.6 ms): at 16 ms a
  // frame the movie covers 22 frames, the first eleven red (pictures 0-4 until 166 ms).
  EXPECT_EQ(film.substr(first, 23), "rrrrrrrrrrrbbbbbbbbbbb.") << film;
  EXPECT_NE(r.output.find("V1=1\nV2=1\n"), std::string::npos) << r.output;
  EXPECT_TRUE(fs::is_empty(temp));
  const int startMs = int(first) * 16;
  EXPECT_GT(SoundLevel(startMs + 50, startMs + 300), 1000);
  EXPECT_LT(SoundLevel(startMs + 400, kShots * 16), 50);
}

TEST_F(MovieScenario, AnEngineStoppedMidMovieDeletesTheCopy) {
  MakeGame();
  const test::RunResult r =
      test::RunVesk("play --headless --frames 5 --dump-vars V2 '" + game.string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V2=0\n"), std::string::npos) << r.output;  // still in the movie
  EXPECT_TRUE(fs::is_empty(temp));
}

TEST_F(MovieScenario, AClickEndsTheMovieAndS28KeepsItGoing) {
  MakeGame();
  std::ofstream(dir.path() / "input.txt") << "8 click left\n";
  test::RunResult r = Play("--input '" + (dir.path() / "input.txt").string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  std::string film = Film();
  EXPECT_EQ(film.find('b'), std::string::npos) << film;  // ended while still red
  EXPECT_EQ(film.substr(7, 2), "r.") << film;            // the press on frame 8 ends it there
  EXPECT_TRUE(fs::is_empty(temp));

  std::ofstream(src / "scripts" / "_START.S") << "!V1=1\n!S28=1\n@ANIM OP\n!V2=1\n";
  MakeGame();
  r = Play("--input '" + (dir.path() / "input.txt").string() + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  film = Film();
  EXPECT_NE(film.find("rrrrrrrrrrrbbbbbbbbbbb."), std::string::npos) << film;
}

}  // namespace
}  // namespace vesk
