// ANIM's movie form on a small engine: where the movie is found, what the composer draws while
// it plays, how it ends (by itself, by a click, not by a click under S28), and that its temporary
// copy never outlives it.
#include "graphics/script_movie.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../archive/archive_test_util.h"
#include "../platform/temp_dir.h"
#include "app/compose_frame.h"
#include "app/input_routing.h"
#include "effects_fixture.h"
#include "graphics/compose.h"
#include "platform/files.h"
#include "platform/movie_writer.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// Ten flat pictures at 30 per second: red for the first half, blue after; 333 ms in all.
MovieRecipe RedThenBlue() {
  MovieRecipe r;
  r.frameCount = 10;
  r.drawFrame = [](int i, std::vector<uint8_t>& bgra) {
    for (size_t k = 0; k < bgra.size(); k += 4) {
      bgra[k] = i < 5 ? 0 : 255;
      bgra[k + 1] = 0;
      bgra[k + 2] = i < 5 ? 255 : 0;
      bgra[k + 3] = 255;
    }
  };
  return r;
}

class ScriptMovies : public test::EffectsFixture {
 protected:
  void SetUp() override {
    EffectsFixture::SetUp();
    e->gameDir = game.path();
    e->assets.tempDir = temp.path();
    e->reports.quiet = true;
    e->vars.settings[kSettingMovieType] = 2;
    start = clock.nowMs;
  }

  fs::path WriteMovieFile(const fs::path& file) {
    std::string error;
    EXPECT_TRUE(WriteMovie(file, RedThenBlue(), error)) << error;
    return file;
  }

  // Packs a movie as entry OP of "vq_anim.vsk" and opens the game's containers.
  void PackMovie() {
    const fs::path made = WriteMovieFile(temp.path() / "made.mpg");
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(made, bytes));
    fs::remove(made);
    test::WriteBytes(game.path() / "vq_scr.vsk", test::ContainerBytes(ArchiveFamily::kScript, {}));
    test::WriteBytes(game.path() / "vq_anim.vsk",
                     test::ContainerBytes(ArchiveFamily::kMovie, {{"OP", bytes}}));
    ASSERT_TRUE(OpenArchives(*e));
  }

  // One composed frame `ms` after the start; the colour at the centre as 0xRRGGBB.
  uint32_t FrameAt(int64_t ms) {
    clock.nowMs = start + ms;
    Paint(kNew);
    ComposeFrame(*e);
    const Image* back = GetImage(e->platform, kBackBuffer);
    const uint8_t* px = &back->bgra[(size_t(kH / 2) * kW + kW / 2) * 4];
    return uint32_t(px[2] / 16) << 20 | uint32_t(px[1] / 16) << 12 | uint32_t(px[0] / 16) << 4;
  }

  size_t TempFiles() const {
    return size_t(std::distance(fs::directory_iterator(temp.path()), fs::directory_iterator()));
  }

  bool Reported(std::string_view text) const {
    for (const auto& line : e->reports.lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }

  test::TempDir game;
  test::TempDir temp;
  int64_t start = 0;
};

// Colours are compared on their top four bits: YUV 4:2:0 brings flat colours back within a few
// levels.
constexpr uint32_t kRed = 0xF00000, kBlue = 0x0000F0;

TEST_F(ScriptMovies, AMoviePackedInTheContainerPlaysOverTheScreenAndItsCopyIsDeleted) {
  PackMovie();
  PlayAnimation(*e, "OP");
  EXPECT_EQ(e->game.effectBusy, 1);
  EXPECT_EQ(e->game.moviePlaying, 1);
  EXPECT_EQ(TempFiles(), 1u);
  EXPECT_EQ(FrameAt(0), kRed);
  EXPECT_EQ(FrameAt(160), kRed);
  EXPECT_EQ(FrameAt(170), kBlue);
  EXPECT_EQ(FrameAt(332), kBlue);
  EXPECT_EQ(e->game.effectBusy, 1);
  EXPECT_EQ(FrameAt(334), 0u);  // the scene again (black here)
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->game.moviePlaying, 0);
  EXPECT_EQ(TempFiles(), 0u);
  EXPECT_EQ(LiveImageCount(e->platform), 0);
}

TEST_F(ScriptMovies, TheGameFolderIsSearchedBeforeTheAnimationFolderAndOgvIsAdded) {
  WriteMovieFile(game.path() / "op.ogv");
  PlayAnimation(*e, "OP");
  EXPECT_EQ(FrameAt(0), kRed);
  EndScriptPicture(*e);
  fs::create_directory(game.path() / "vq_anim");
  WriteMovieFile(game.path() / "vq_anim" / "ED.MPG");
  PlayAnimation(*e, "ed.mpg");
  EXPECT_EQ(FrameAt(0), kRed);
  EXPECT_EQ(e->game.effectBusy, 1);
}

TEST_F(ScriptMovies, AClickEndsTheMovieUnlessS28ForbidsIt) {
  PackMovie();
  PlayAnimation(*e, "OP");
  FrameAt(16);
  e->vars.scene[kCellNoInterrupt] = 1;
  OnButtonPress(*e, 1);
  EXPECT_EQ(FrameAt(32), kRed);
  EXPECT_EQ(e->game.effectBusy, 1);
  e->vars.scene[kCellNoInterrupt] = 0;
  OnButtonPress(*e, 1);
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->game.moviePlaying, 0);
  EXPECT_EQ(TempFiles(), 0u);
  EXPECT_EQ(FrameAt(48), 0u);
}

TEST_F(ScriptMovies, MissingAndBrokenMoviesAreReportedAndTheScriptGoesOn) {
  PlayAnimation(*e, "NONE");
  EXPECT_TRUE(Reported("ANIM:NONE.ogv"));
  EXPECT_EQ(e->game.effectBusy, 0);
  std::ofstream(game.path() / "BAD.ogv") << std::string(3000, 'x');
  PlayAnimation(*e, "BAD");
  EXPECT_TRUE(Reported("movie skipped"));
  EXPECT_EQ(e->game.effectBusy, 0);
  EXPECT_EQ(e->game.moviePlaying, 0);
  EXPECT_EQ(FrameAt(0), 0u);
}

TEST_F(ScriptMovies, OtherMovieTypesPlayNoMovie) {
  PackMovie();
  for (int type : {1, 3}) {
    e->vars.settings[kSettingMovieType] = type;
    PlayAnimation(*e, "OP");
    EXPECT_EQ(e->game.effectBusy, 0);
    EXPECT_EQ(TempFiles(), 0u);
  }
}

TEST_F(ScriptMovies, StoppingTheEngineMidMovieDeletesTheCopy) {
  PackMovie();
  PlayAnimation(*e, "OP");
  FrameAt(16);
  CloseScriptMovie(*e);
  EXPECT_EQ(TempFiles(), 0u);
  EXPECT_EQ(LiveImageCount(e->platform), 0);
}

TEST(ScriptMovieVolume, FromTheMasterAndEffectLevels) {
  const struct {
    int master, effect, volume;
  } cases[] = {{255, 255, 31 * 120 + 6280},
               {0, 255, 0},
               {45, 45, 0},
               {46, 45, 1 * 120 + 6280},
               {128, 255, 15 * 120 + 6280}};
  for (const auto& c : cases) {
    Engine e;
    e.vars.settings[kSettingMasterLevel] = c.master;
    e.vars.settings[kSettingEffectLevel] = c.effect;
    EXPECT_EQ(ScriptMovieVolume(e), c.volume) << c.master << " x " << c.effect;
  }
}

}  // namespace
}  // namespace vesk
