// The music room in a whole-engine run with WADY music: the story plays a loud track 1, the
// music room plays the quiet track 2 from its slot, and leaving the room brings track 1 back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/wav_io.h"
#include "sound/sound_game.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

void AddTrack(test::BuiltGame& g, const std::string& name, int amplitude) {
  std::string error;
  const auto wav = g.dir() / (name + ".wav");
  ASSERT_TRUE(WriteWavFile(wav, test::Sine(440, 2.0, amplitude), error)) << error;
  ASSERT_EQ(test::RunVesk("wady encode '" + wav.string() + "' -o '" + (g.dir() / name).string() +
                          "' --loop-start 0")
                .status,
            0);
}

TEST(MusicRoom, PlaysATrackAndTheStorysMusicResumesOnLeaving) {
  test::BuiltGame g;
  g.Levels({255, 255, 255, 255, 255});
  g.Source("_START", "@MUSIC 1\n@SLEEP 800\n@VIEWER 3\n!V1=1\n@SLEEP 100000\n");
  g.Source("_VIEW",
           "#RULE_VIEWER\n:VIEW_0\n{\n}\n:VIEW_3\n{\nTYPE:3\nTHM_SIZE:100,50\n1:0,0\n2:0,100\n"
           "EXIT:500,400,600,450\n}\n");
  g.Build();
  AddTrack(g, "M01", 12000);
  AddTrack(g, "M02", 2000);
  ASSERT_EQ(test::RunVesk("pack --family music -o '" + (g.game() / "vq_bgm.vsk").string() + "' '" +
                          (g.dir() / "M01").string() + "' '" + (g.dir() / "M02").string() + "'")
                .status,
            0);
  const auto input = g.dir() / "input.txt";
  std::ofstream(input) << "100 move 50 120\n110 click left\n200 move 550 420\n210 click left\n";
  g.Play(320, "--input '" + input.string() + "' --dump-vars V1,S808");
  const double story = g.RmsOfFrames(20, 45);
  const double room = g.RmsOfFrames(140, 195);
  const double after = g.RmsOfFrames(260, 320);
  EXPECT_GT(story, 4 * room) << story << " " << room;
  EXPECT_GT(room, 100.0);
  EXPECT_GT(after, 4 * room) << after << " " << room;
  EXPECT_NE(g.run.output.find("S808=1"), std::string::npos) << g.run.output;
  EXPECT_NE(g.run.output.find("V1=1"), std::string::npos) << g.run.output;  // the script went on
}

}  // namespace
}  // namespace vesk
