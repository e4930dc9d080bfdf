// The playback operations on a headless engine with sound files in the game's folders: channel
// rules, refusals, the system-sound ring, multi slots, loop fades and cross-fades, and what the
// mixer makes of the levels.
#include <gtest/gtest.h>

#include <string>

#include "archive/archive_format.h"
#include "platform/files.h"
#include "platform/temp_dir.h"
#include "platform/wav_io.h"
#include "script/sync_events.h"
#include "sound/sound_levels.h"
#include "sound/sound_test_engine.h"
#include "support/test_audio.h"

namespace vesk {
namespace {

// A game folder with voices in vq_cv/ and effects in vq_se/ (WAV data under .ogg names: the
// platform decodes by content).
struct SoundGame {
  test::TempDir dir;
  // Each SoundGame builds its own engine, so settings and handles start fresh for every test and
  // every table row.
  std::unique_ptr<Engine> e = test::MakeSoundEngine();

  // Voice archive 0 is registered as a plain folder found through its prefix; effects are looked
  // up under vq_se without any archive set up here.
  SoundGame() {
    e->gameDir = dir.path();
    std::filesystem::create_directories(dir.path() / "vq_cv");
    std::filesystem::create_directories(dir.path() / "vq_se");
    e->archives.voices[0].folderPrefix = "vq_cv\\";
    e->archives.voices[0].exists = true;
    // Voices last 0.5 s and effects 0.3 s; AK01X is the changed-name twin of AK01.
    for (const char* n : {"V1", "V2", "AK01", "AK01X"}) Add("vq_cv", n, 0.5);
    for (const char* n : {"SE1", "SE2", "RAIN", "WIND", "SSE01", "SSE02", "SSE03", "SSE04"}) {
      Add("vq_se", n, 0.3);
    }
  }
  // Writes a 441 Hz tone of amplitude 16000 as WAV bytes under an .ogg name; adding a name again
  // replaces its file.
  void Add(const char* folder, const std::string& name, double seconds) {
    const auto bytes = EncodeWav(test::Sine(441, seconds, 16000));
    std::string error;
    WriteFileAtomically(dir.path() / folder / (name + ".ogg"), bytes.data(), bytes.size(), error);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) test::RunSoundFrame(*e);
  }
};

TEST(SoundVoice, PlaysAtTheCurvesAmplitudeAndCutsOffOnAnEmptyName) {
  SoundGame g;
  g.e->vars.settings[kSlotVolumeLevel + 2] = 128;  // voice
  // PlayVoice returns 0 when a voice starts, 1 when it stops, is refused or is skipped, and -1
  // when the file is missing.
  EXPECT_EQ(PlayVoice(*g.e, "V1"), 0);
  EXPECT_TRUE(IsVoicePlaying(*g.e));
  g.Frames(10);
  const int level = Scaled(*g.e, 128);  // 127 with the master at 255
  // The peak must equal the tone's amplitude times the mixer's gain for the scaled level, within
  // 2.
  EXPECT_NEAR(test::PeakLeft(test::Captured(*g.e), 100, 5000), 16000 * LevelToGain(level), 2);
  EXPECT_EQ(PlayVoice(*g.e, ""), 1);
  EXPECT_FALSE(IsVoicePlaying(*g.e));
  // A missing voice also adds a report line made of "CV: ", the name and a fixed suffix.
  EXPECT_EQ(PlayVoice(*g.e, "NOPE"), -1);
  ASSERT_FALSE(g.e->reports.lines.empty());
  EXPECT_EQ(g.e->reports.lines.back(), "CV: NOPE \x82\xAA\x82\xC8\x82\xA2");
}

TEST(SoundVoice, FadeOutVoiceFadesIn33MsThenFreesAndRestoresBackgroundVoices) {
  SoundGame g;
  PlayBackgroundVoices(*g.e, "V2");
  ASSERT_EQ(PlayVoice(*g.e, "V1"), 0);
  g.Frames(2);
  // The capture is interleaved stereo, so half its size is the output frame at which the fade
  // begins.
  const size_t fadeStart = test::Captured(*g.e).size() / 2;
  FadeOutVoice(*g.e);
  EXPECT_EQ(g.e->sound.voiceHandle, kNoHandle);  // gone for the engine at once
  // The two live sounds are the background voice and the fading voice.
  EXPECT_EQ(LiveSoundCount(g.e->platform), 2);   // still fading in the mixer
  g.Frames(3);
  // Three frames outlast the 33 ms fade, so only the background voice remains.
  EXPECT_EQ(LiveSoundCount(g.e->platform), 1);  // freed after its 33 ms
  const auto& out = test::Captured(*g.e);
  // Both sounds are the same tone in phase: the sum falls from voice + 0 to the background alone.
  const int early = test::PeakLeft(out, fadeStart, fadeStart + 300);
  const int late = test::PeakLeft(out, fadeStart + 1100, fadeStart + 1400);
  EXPECT_GT(early, late);
  EXPECT_GT(test::PeakLeft(out, fadeStart + 2000, fadeStart + 2600), 15000);  // background back
}

// Voice-timed events belong to the voice that was playing: a new voice or a fade-out (message
// tags, screens) drops them, not only the script's CV command.
TEST(SoundVoice, StartingOrFadingAVoiceDropsItsSyncEvents) {
  SoundGame g;
  // Each pass starts a fresh voice with one event, then either replaces that voice or fades it
  // out.
  for (auto play : {+[](Engine& e) { PlayVoice(e, "V2"); }, +[](Engine& e) { FadeOutVoice(e); }}) {
    ASSERT_EQ(PlayVoice(*g.e, "V1"), 0);
    AddSyncEvent(*g.e, SyncEvent{500, 3, "SE1", 0, 0});
    ASSERT_EQ(g.e->interp.syncEvents.size(), 1u);
    play(*g.e);
    EXPECT_TRUE(g.e->interp.syncEvents.empty());
  }
}

TEST(SoundVoice, ChangedNamesPreferTheXFile) {
  SoundGame g;
  // Re-adding AK01X at 0.2 s lets frame counts tell the files apart: 0.5 s is 22050 frames and 0.2
  // s is 8820.
  g.Add("vq_cv", "AK01X", 0.2);
  auto frames = [&] {
    return PlatformMixer(g.e->platform).channels[g.e->sound.voiceHandle]->pcm->Frames();
  };
  ASSERT_EQ(PlayVoice(*g.e, "AK01"), 0);
  EXPECT_EQ(frames(), 22050);
  // With the names-changed cell set, AK01 plays AK01X when that file exists.
  g.e->vars.scene[kCellNamesChanged] = 1;
  ASSERT_EQ(PlayVoice(*g.e, "AK01"), 0);
  EXPECT_EQ(frames(), 8820);
  ASSERT_EQ(PlayVoice(*g.e, "V1"), 0);  // no V1X: V1 itself
  EXPECT_EQ(frames(), 22050);
}

TEST(SoundVoice, VoicesAreFoundInsideThePlatformContainer) {
  SoundGame g;
  const auto wav = EncodeWav(test::Sine(441, 0.25, 9000));
  const ArchiveEntrySpec entries[] = {{"INBOX.OGG", wav.size()}};
  std::vector<uint8_t> file;
  std::string error;
  ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kPlatform, entries, file, error)) << error;
  // The container is the index for one entry of the WAV's size, followed directly by the WAV
  // bytes.
  file.insert(file.end(), wav.begin(), wav.end());
  const auto path = g.dir.path() / "vq_cv2.vsk";
  ASSERT_TRUE(WriteFileAtomically(path, file.data(), file.size(), error));
  PlatformContainer& c = g.e->archives.voices[1];
  c.folderPrefix = "vq_cv2\\";
  c.exists = true;
  c.index.path = path;
  std::vector<std::string> problems;
  // The container's entries are parsed into c.index before playing; the lower-case name then finds
  // INBOX.OGG, 0.25 s long, or 11025 frames.
  ASSERT_TRUE(ParseArchiveBytes(ArchiveFamily::kPlatform, file, c.index, problems));
  ASSERT_EQ(PlayVoice(*g.e, "inbox"), 0);
  EXPECT_EQ(PlatformMixer(g.e->platform).channels[g.e->sound.voiceHandle]->pcm->Frames(), 11025);
}

TEST(SoundVoice, SecondArchiveIsSkippedSilentlyWhenAsked) {
  SoundGame g;
  std::filesystem::create_directories(g.dir.path() / "vq_cv2");
  g.e->archives.voices[1].folderPrefix = "vq_cv2\\";
  g.e->archives.voices[1].exists = true;
  g.Add("vq_cv2", "ONLY2", 0.2);
  // With the skip setting on, a name that only the second archive holds returns 1 with no report
  // and no sound, unlike the -1 and report of a missing file.
  g.e->vars.settings[kSlotSkipSecondVoiceArchive] = 1;
  EXPECT_EQ(PlayVoice(*g.e, "ONLY2"), 1);
  EXPECT_FALSE(IsVoicePlaying(*g.e));
  EXPECT_TRUE(g.e->reports.lines.empty());
  EXPECT_EQ(LiveSoundCount(g.e->platform), 0);
  g.e->vars.settings[kSlotSkipSecondVoiceArchive] = 0;
  EXPECT_EQ(PlayVoice(*g.e, "ONLY2"), 0);
}

// Each operation against the mutes and zero levels it tests (classic scheme).
TEST(SoundRefusal, ClassicTable) {
  struct Case {
    const char* what;
    int slot;
    int value;
    bool voice, effect, loop, crossFade, system;  // started?
  };
  // The rows are not symmetric: the fifth mute refuses the cross-fade and the system sound but not
  // the loop on channel 3, a zero fifth level refuses only that loop, and a zero voice level
  // refuses nothing.
  const Case cases[] = {
      {"nothing", -1, 0, true, true, true, true, true},
      {"mute voice", kSlotMuteVoice, 1, false, true, true, true, true},
      {"mute effect", kSlotMuteEffect, 1, true, false, true, true, true},
      {"mute fifth", kSlotMuteFifth, 1, true, true, true, false, false},
      {"mute all", kSlotMuteAll, 1, false, false, false, false, false},
      {"voice level 0", kSlotVolumeLevel + 2, 0, true, true, true, true, true},
      {"effect level 0", kSlotVolumeLevel + 3, 0, true, false, true, true, true},
      {"fifth level 0", kSlotVolumeLevel + 4, 0, true, true, false, true, true},
  };
  for (const Case& c : cases) {
    SoundGame g;
    // A slot of -1 leaves every setting at its default.
    if (c.slot >= 0) g.e->vars.settings[c.slot] = c.value;
    PlayVoice(*g.e, "V1");
    PlayEffect(*g.e, "SE1");
    PlayLoopEffect(*g.e, "RAIN", 3);
    // With no loop playing, the cross-fade lands on loop channel 1; the system sound takes ring
    // slot 0.
    CrossFadeLoopEffect(*g.e, "WIND", 600);
    PlaySystemEffect(*g.e, 1);
    const SoundState& s = g.e->sound;
    EXPECT_EQ(s.voiceHandle != kNoHandle, c.voice) << c.what;
    EXPECT_EQ(s.effectHandle != kNoHandle, c.effect) << c.what;
    EXPECT_EQ(s.loopHandle[3] != kNoHandle, c.loop) << c.what;
    EXPECT_EQ(s.loopHandle[1] != kNoHandle, c.crossFade) << c.what;
    EXPECT_EQ(s.systemHandle[0] != kNoHandle, c.system) << c.what;
    // What the player hears: silence exactly when every start was refused.
    g.Frames(3);
    const bool any = c.voice || c.effect || c.loop || c.crossFade || c.system;
    EXPECT_EQ(test::PeakLeft(test::Captured(*g.e), 0, 2000) > 0, any) << c.what;
  }
}

TEST(SoundRefusal, KnobSchemeRefusesOnZeroLevels) {
  SoundGame g;
  g.e->settings.knobMode = 1;
  for (int k = 0; k < 10; ++k) g.e->vars.settings[kSlotKnobLevel + k] = 255;
  g.e->vars.settings[kSlotKnobLevel + 2] = 0;  // the voice knob
  // A zero knob level refuses a voice as a mute does, so PlayVoice returns 1 and starts nothing.
  EXPECT_EQ(PlayVoice(*g.e, "V1"), 1);
  g.e->vars.settings[kSlotKnobLevel + 2] = 255;
  g.e->vars.settings[kSlotKnobMuteBits] = 1 << 3;  // the effect knob
  PlayEffect(*g.e, "SE1");
  EXPECT_EQ(g.e->sound.effectHandle, kNoHandle);
  // The effect knob's mute leaves voices alone once the voice knob is back at 255.
  EXPECT_EQ(PlayVoice(*g.e, "V1"), 0);
}

TEST(SoundSystem, RingTakesSlotsInTurnAndAFailedLoadKeepsThePosition) {
  SoundGame g;
  // System effect n plays SSE0n; four plays fill slots 0 to 3 and wrap systemNext back to 0.
  for (int n = 1; n <= 4; ++n) PlaySystemEffect(*g.e, n);
  EXPECT_EQ(g.e->sound.systemNext, 0);
  const SoundHandle oldest = g.e->sound.systemHandle[0];
  PlaySystemEffect(*g.e, 9);  // no SSE09: slot 0 emptied, ring stays
  // The failed load stops the sound in slot 0 without advancing systemNext, and unlike a missing
  // voice it reports nothing.
  EXPECT_EQ(g.e->sound.systemHandle[0], kNoHandle);
  EXPECT_EQ(g.e->sound.systemNext, 0);
  EXPECT_TRUE(g.e->reports.lines.empty());
  PlaySystemEffect(*g.e, 2);  // a fifth sound replaces the oldest
  EXPECT_NE(g.e->sound.systemHandle[0], kNoHandle);
  EXPECT_EQ(g.e->sound.systemNext, 1);
  EXPECT_NE(oldest, kNoHandle);
  // Slots 1 to 3 and the new sound in slot 0 make four live sounds.
  EXPECT_EQ(LiveSoundCount(g.e->platform), 4);
}

TEST(SoundMulti, NinthSoundReplacesSlotZeroAndOffEmptiesAll) {
  SoundGame g;
  // Eight plays fill the eight slots in turn, with names stored in upper case.
  for (int i = 0; i < 8; ++i) PlayMulti(*g.e, i % 2 ? "se1" : "v2");
  EXPECT_EQ(g.e->sound.multiName[0], "V2");
  EXPECT_EQ(g.e->sound.multiName[1], "SE1");
  // The ninth play wraps to slot 0 and replaces its sound, so eight stay live.
  PlayMulti(*g.e, "SE2");
  EXPECT_EQ(g.e->sound.multiName[0], "SE2");
  EXPECT_EQ(LiveSoundCount(g.e->platform), 8);
  PlayMulti(*g.e, "OFF");
  EXPECT_EQ(LiveSoundCount(g.e->platform), 0);
  PlayMulti(*g.e, "SE1");
  // 40 frames (0.64 s) outlast both the 0.3 s and the 0.5 s tones, and the frame update clears the
  // handles of finished sounds.
  g.Frames(40);  // finished sounds are reaped
  EXPECT_EQ(g.e->sound.multiHandle[0], kNoHandle);
}

TEST(SoundLoops, FadeStepsFromTheTime) {
  const struct {
    int time;
    int step;
  } cases[] = {{600, 6553}, {0, 1985}, {59, 65536}, {120, 32768}};
  // The step per frame fits 65536 × 60 / time capped at 65536: 600 gives 6553, 120 gives 32768, 59
  // reaches the cap at once, and 0 gives 1985.
  for (const auto& c : cases) {
    SoundGame g;
    FadeInLoopEffect(*g.e, "RAIN", 2, c.time);
    EXPECT_EQ(g.e->sound.loopStep[2], c.step) << c.time;
    EXPECT_EQ(g.e->sound.loopLevel[2], 0);
  }
  SoundGame g;
  FadeInLoopEffect(*g.e, "RAIN", 2, 600);
  // Ten steps of 6553 reach 65530; the eleventh is capped at 65536 and ends the fade by zeroing
  // the step.
  g.Frames(10);
  EXPECT_EQ(g.e->sound.loopLevel[2], 65530);
  g.Frames(1);
  EXPECT_EQ(g.e->sound.loopLevel[2], 65536);
  EXPECT_EQ(g.e->sound.loopStep[2], 0);
  PlayLoopEffect(*g.e, "WIND", 5);
  FadeOutLoopEffect(*g.e, 0, 120);  // channel 0: all channels
  // Both playing channels get the 120 ms step downward, so two frames take them from 65536 to
  // zero, which frees them.
  EXPECT_EQ(g.e->sound.loopStep[2], -32768);
  EXPECT_EQ(g.e->sound.loopStep[5], -32768);
  g.Frames(2);
  EXPECT_EQ(g.e->sound.loopHandle[2], kNoHandle);
  EXPECT_EQ(g.e->sound.loopHandle[5], kNoHandle);
}

TEST(SoundLoops, CrossFadesAlternateChannelsAndSeloopZeroFollows) {
  SoundGame g;
  PlayLoopEffect(*g.e, "RAIN", 0);
  CrossFadeLoopEffect(*g.e, "WIND", 600);
  const SoundState& s = g.e->sound;
  // With channel 0 playing, the cross-fade fades channel 1 in at +6553 per frame and fades channel
  // 0 out at the same rate from its full 65536.
  EXPECT_EQ(s.crossFadeChannel, 1);
  EXPECT_EQ(s.loopStep[1], 6553);
  EXPECT_EQ(s.loopStep[0], -6553);
  EXPECT_EQ(s.loopLevel[0], 65536);
  EXPECT_EQ(s.currentLoopName, "RAIN");
  // Eleven frames take channel 0 past zero, since 11 × 6553 = 72083 exceeds 65536 while ten steps
  // reach only 65530.
  g.Frames(11);
  EXPECT_EQ(s.loopHandle[0], kNoHandle);  // faded out and freed
  EXPECT_EQ(s.currentLoopName, "");       // channel 0's fade-out clears the name
  PlayLoopEffect(*g.e, "RAIN", 0);        // lands on channel 1
  EXPECT_EQ(s.loopHandle[0], kNoHandle);
  EXPECT_NE(s.loopHandle[1], kNoHandle);
  // A time of 0 uses the same 1985 step as a fade-in of 0, and the cross-fade switches back to
  // channel 0.
  CrossFadeLoopEffect(*g.e, "WIND", 0);
  EXPECT_EQ(s.crossFadeChannel, 0);
  EXPECT_EQ(s.loopStep[0], 1985);
  EXPECT_EQ(s.loopStep[1], -1985);
  PlayLoopEffect(*g.e, "RAIN", 3);
  PlayLoopEffect(*g.e, "0", 3);  // "0" stops like an empty name
  EXPECT_EQ(s.loopHandle[3], kNoHandle);
  EXPECT_TRUE(g.e->reports.lines.empty());
}

TEST(SoundActivity, InactiveWindowSilencesEverythingUnlessSoundInBackground) {
  for (int background : {0, 1}) {
    SoundGame g;
    // Both runs play one loop with the window inactive; only the background setting differs.
    g.e->vars.settings[kSlotSoundInBackground] = background;
    PlayLoopEffect(*g.e, "RAIN", 1);
    g.e->platform.input.windowActive = false;
    g.Frames(20);
    const int peak = test::PeakLeft(test::Captured(*g.e), 4000, 12000);
    if (background)
      EXPECT_GT(peak, 10000);
    else
      EXPECT_EQ(peak, 0);
    g.e->platform.input.windowActive = true;
    g.Frames(1);
    EXPECT_EQ(CategoryLevel(*g.e, kCategoryMaster), 255);  // the ramp ends at the old level
    EXPECT_EQ(g.e->sound.soundEnabled, 1);
  }
}

TEST(SoundMusic, FileMusicRules) {
  SoundGame g;
  const auto bytes = EncodeWav(test::Sine(441, 0.5, 8000));
  std::string error;
  WriteFileAtomically(g.dir.path() / "vq_ogmBGM03.OGG", bytes.data(), bytes.size(), error);
  // Track 3 is found as vq_ogmBGM03.OGG in the game folder, and the scene cell records the number.
  PlayMusic(*g.e, 3);
  const SoundHandle h = g.e->sound.musicHandle;
  ASSERT_NE(h, kNoHandle);
  EXPECT_EQ(g.e->vars.scene[kCellCurrentMusic], 3);
  PlayMusic(*g.e, 3);  // already playing: no restart
  EXPECT_EQ(g.e->sound.musicHandle, h);
  // The fade-out clears the current track at once, while the handle lives on until the fade ends.
  FadeOutMusic(*g.e, 50);
  EXPECT_EQ(g.e->vars.scene[kCellCurrentMusic], 0);
  g.Frames(59);
  EXPECT_NE(g.e->sound.musicHandle, kNoHandle);
  g.Frames(1);  // 3000 / 50 frames
  EXPECT_EQ(g.e->sound.musicHandle, kNoHandle);
  g.e->vars.settings[kSlotMuteMusic] = 1;
  PlayMusic(*g.e, 3);  // refused, but recorded
  EXPECT_EQ(g.e->sound.musicHandle, kNoHandle);
  EXPECT_EQ(g.e->vars.scene[kCellCurrentMusic], 3);
  EXPECT_EQ(g.e->vars.scene[kCellRequestedMusic], 3);
  g.e->vars.settings[kSlotMuteMusic] = 0;
  ApplyMuteChanges(*g.e);  // the mute lifted: the track starts
  EXPECT_NE(g.e->sound.musicHandle, kNoHandle);
  // Track 0 stops the music, records no track and leaves no live sound.
  PlayMusic(*g.e, 0);
  EXPECT_EQ(g.e->vars.scene[kCellCurrentMusic], 0);
  EXPECT_EQ(LiveSoundCount(g.e->platform), 0);
}

// Settings changes leave playing music alone; the music mute silences it and lifting the mute
// starts it again; a track played once to its end stays finished.
TEST(SoundMusic, FileMusicUnderMuteChanges) {
  SoundGame g;
  const auto bytes = EncodeWav(test::Sine(441, 0.5, 8000));
  std::string error;
  WriteFileAtomically(g.dir.path() / "vq_ogmBGM03.OGG", bytes.data(), bytes.size(), error);
  PlayMusic(*g.e, 3);
  g.Frames(5);
  ApplyMuteChanges(*g.e);
  ASSERT_NE(g.e->sound.musicHandle, kNoHandle);
  // Five frames have played, so a position past 3000 shows that a call which changed no mute did
  // not restart the track.
  EXPECT_GT(GetSoundPosition(g.e->platform, g.e->sound.musicHandle), 3000) << "restarted";
  g.e->vars.settings[kSlotMuteMusic] = 1;
  ApplyMuteChanges(*g.e);
  // The mute frees the handle but keeps the current track, which lifting the mute starts again.
  EXPECT_EQ(g.e->sound.musicHandle, kNoHandle);
  EXPECT_EQ(g.e->vars.scene[kCellCurrentMusic], 3);
  g.e->vars.settings[kSlotMuteMusic] = 0;
  ApplyMuteChanges(*g.e);
  ASSERT_NE(g.e->sound.musicHandle, kNoHandle);
  PlayMusic(*g.e, 0);
  // With the play-once cell set, the 0.5 s track ends within the 40 frames that follow.
  g.e->vars.scene[kCellMusicOnce] = 1;
  PlayMusic(*g.e, 3);
  g.Frames(40);  // 0.64 s: played once to its end
  for (int mute : {1, 0}) {
    g.e->vars.settings[kSlotMuteMusic] = mute;
    ApplyMuteChanges(*g.e);
  }
  // Cycling the mute gives back a handle, but the finished track does not play again.
  ASSERT_NE(g.e->sound.musicHandle, kNoHandle);
  EXPECT_FALSE(IsSoundPlaying(g.e->platform, g.e->sound.musicHandle));
}

}  // namespace
}  // namespace vesk
