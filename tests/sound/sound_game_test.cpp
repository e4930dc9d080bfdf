// Whole-engine sound runs on small games built by our own tools: first-run levels, sound
// sources that `vesk build` converts, and what the mixed output sounds like.
#include <gtest/gtest.h>

#include <cmath>

#include "archive/archive_format.h"
#include "platform/wav_io.h"
#include "sound/sound_game.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

using test::BuiltGame;

// A player without saved settings starts from the game's own defaults, including those that
// "_system" gives (knob defaults, voice filter levels).
TEST(BuiltGame, FirstRunLevelsComeFromTheGamesDefaults) {
  BuiltGame g;
  g.Config("knobMode = 1");
  g.Config("defaultVolumeLevel.1 = 90");
  for (int i = 0; i < 3; ++i)
    g.Config("defaultCharacterVoiceLevel." + std::to_string(i) + " = 200");
  g.Source("_SYSTEM",
           "VOL_SET:0,10,10,128\nVOL_SET:1,10,40,0\nVOL_SET:2,10,70,64\nFLT01:AKI,0,0,150\n");
  g.Source("_START", "@SLEEP 10\n");
  g.Build();
  g.Play(2, "--dump-vars G71-G73,G10-G12,G91");
  // Knob 1 says 0, which means full; knobs without a line are full too.
  EXPECT_NE(g.run.output.find("G71=128\nG72=255\nG73=64\n"), std::string::npos) << g.run.output;
  EXPECT_NE(g.run.output.find("G10=200\nG11=150\nG12=200\n"), std::string::npos) << g.run.output;
  EXPECT_NE(g.run.output.find("G91=90\n"), std::string::npos) << g.run.output;
}

// A WAV effect in the source tree is encoded by `vesk build` into the form the engine plays.
TEST(BuiltGame, WavEffectsAreEncodedByTheBuildAndPlay) {
  BuiltGame g;
  g.Levels({255, 255, 255, 255, 255});
  g.SourceFile("effects/TONE.wav", EncodeWav(test::Sine(440, 0.5, 12000)));
  g.SourceFile("voices/HELLO.WAV", EncodeWav(test::Sine(330, 0.5, 12000, 22050, 1)));
  g.Source("_START", "@SE TONE\n@SLEEP 700\n@CV HELLO\n@SLEEP 1000\n");
  g.Build();
  g.Play(100);
  EXPECT_EQ(g.run.output.find("SE:"), std::string::npos) << g.run.output;
  EXPECT_EQ(g.run.output.find("CV:"), std::string::npos) << g.run.output;
  // The effect's 0.5 s, silence, then the voice's 0.5 s.
  EXPECT_GT(g.RmsOfFrames(2, 30), 5000);
  EXPECT_EQ(g.RmsOfFrames(36, 42), 0);
  EXPECT_GT(g.RmsOfFrames(48, 70), 5000);
  EXPECT_EQ(g.RmsOfFrames(85, 100), 0);
}

// What cannot be encoded, or would give two entries one name, fails the build by name.
TEST(BuiltGame, BadSoundSourcesFailTheBuild) {
  const struct {
    const char* file;
    const char* otherFile;
    const char* message;
  } cases[] = {
      {"effects/BAD.wav", nullptr, "BAD.wav: not a RIFF WAVE file"},
      {"effects/TONE.wav", "effects/TONE.ogg", "a second file named TONE.OGG"},
  };
  for (const auto& c : cases) {
    BuiltGame g;
    g.Source("_START", "@SLEEP 10\n");
    const auto wav = EncodeWav(test::Sine(440, 0.1, 9000));
    g.SourceFile(c.file, std::string(c.file).find("BAD") != std::string::npos
                             ? std::vector<uint8_t>{'j', 'u', 'n', 'k'}
                             : wav);
    if (c.otherFile != nullptr) g.SourceFile(c.otherFile, wav);
    g.TryBuild();
    EXPECT_NE(g.build.status, 0) << c.file;
    EXPECT_NE(g.build.output.find(c.message), std::string::npos) << g.build.output;
    EXPECT_FALSE(std::filesystem::exists(g.game() / "vq_se.vsk"));
  }
}

// The same music as a WADY track and as an Ogg file sounds equally loud at the same levels:
// the mixer's levels follow the stream's decibel scale.
TEST(BuiltGame, WadyAndOggMusicAreEquallyLoud) {
  const PcmData tone = test::Sine(440, 3.0, 12000);
  const struct { int master, music; } cases[] = {{255, 255}, {200, 128}, {255, 64}, {128, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.master) + "/" + std::to_string(c.music));
    BuiltGame g;
    g.Levels({c.master, c.music, 255, 255, 255});
    g.Source("_START", "@MUSIC 1\n@SLEEP 5000\n");
    g.Build();
    std::string error;
    ASSERT_TRUE(WriteWavFile(g.dir() / "tone.wav", tone, error));
    const std::string m01 = (g.dir() / "M01").string();
    ASSERT_EQ(test::RunVesk("wady encode '" + (g.dir() / "tone.wav").string() + "' -o '" + m01 +
                            "' --loop-start 0")
                  .status,
              0);
    ASSERT_EQ(test::RunVesk("pack --family music -o '" + (g.game() / "vq_bgm.vsk").string() +
                            "' '" + m01 + "'")
                  .status,
              0);
    g.Play(120);
    const double wady = g.RmsOfFrames(20, 120);
    // The game switched to Ogg music: "vq_ogm.vsk" and the track as vq_ogmBGM01.OGG.
    const ArchiveEntrySpec entries[] = {{"BGM01", 0}};
    std::vector<uint8_t> marker;
    ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kOggMarker, entries, marker, error)) << error;
    g.GameFile("vq_ogm.vsk", marker);
    g.GameFile("vq_ogmBGM01.OGG", test::EncodeOggVorbis(tone));
    g.Play(120);
    const double ogg = g.RmsOfFrames(20, 120);
    ASSERT_GT(wady, 10.0);
    EXPECT_NEAR(20 * std::log10(ogg / wady), 0.0, 1.0) << "WADY " << wady << ", Ogg " << ogg;
  }
}

}  // namespace
}  // namespace vesk
