// A small game for whole-engine sound runs: settings from config.ini lines, scripts and sound
// folders built by `vesk build`, optional music containers, and `vesk play --headless` runs with
// the mixed output (--audio-out) and dumped variables read back by the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/wav_io.h"

namespace vesk::test {

constexpr double kSamplesPerGameFrame = 44100 * 0.016;

class BuiltGame {
 public:
  BuiltGame() {
    src_ = dir_.path() / "src";
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(src_);
    std::filesystem::create_directories(game_);
    std::filesystem::create_directories(dir_.path() / "config" / "vesk");
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    config_ = "companyText = \"snd\"\ngameKeyText = \"sound\"\n";
    Source("_DEF", "; definitions\n");
  }
  ~BuiltGame() { unsetenv("XDG_CONFIG_HOME"); }

  // One more line of config.ini (the text form of the settings file).
  void Config(const std::string& line) { config_ += line + "\n"; }
  // The classic levels a first run starts from: master, music, voice, effect, fifth.
  void Levels(std::initializer_list<int> levels) {
    int i = 0;
    for (int level : levels)
      Config("defaultVolumeLevel." + std::to_string(i++) + " = " + std::to_string(level));
  }

  // A script source, UTF-8 with a byte-order mark.
  void Source(const std::string& name, const std::string& utf8) {
    std::ofstream(src_ / (name + ".S"), std::ios::binary) << "\xEF\xBB\xBF" << utf8;
  }

  // A file of the source tree, e.g. "effects/CLICK.wav".
  void SourceFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    WriteFile(src_ / relative, bytes);
  }
  // A file of the game folder, e.g. "vq_bgm.vsk".
  void GameFile(const std::string& relative, const std::vector<uint8_t>& bytes) {
    WriteFile(game_ / relative, bytes);
  }

  // Builds the settings file, the scripts and the sound containers; `build` holds what
  // `vesk build` printed.
  void Build() {
    TryBuild();
    ASSERT_EQ(build.status, 0) << build.output;
  }
  void TryBuild() {
    std::ofstream(dir_.path() / "config.ini") << config_;
    RunResult r = RunVesk("config build '" + (dir_.path() / "config.ini").string() + "' -o '" +
                          (game_ / "_CONFIG.VSK").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    build = RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "' --all");
  }

  // Runs `frames` frames headless with the mixed output kept in `pcm`; `extra` adds options.
  void Play(int frames, const std::string& extra = "") {
    const auto wav = dir_.path() / "out.wav";
    run = RunVesk("play --headless --frames " + std::to_string(frames) + " --audio-out '" +
                  wav.string() + "' " + extra + " '" + game_.string() + "'");
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadWholeFile(wav, bytes));
    std::string error;
    ASSERT_TRUE(ParseWav(bytes, pcm, error)) << error;
  }

  // Root mean square of the left channel over the output frames [from, to).
  double Rms(int64_t from, int64_t to) const {
    double sum = 0;
    int64_t n = 0;
    for (int64_t i = from; i < to && 2 * i < int64_t(pcm.samples.size()); ++i, ++n) {
      sum += double(pcm.samples[size_t(2 * i)]) * pcm.samples[size_t(2 * i)];
    }
    return n != 0 ? std::sqrt(sum / double(n)) : 0.0;
  }
  // The same over game frames.
  double RmsOfFrames(int from, int to) const {
    return Rms(int64_t(from * kSamplesPerGameFrame), int64_t(to * kSamplesPerGameFrame));
  }

  const std::filesystem::path& game() const { return game_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  RunResult build, run;
  PcmData pcm;

 private:
  static void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, bytes.data(), bytes.size(), error)) << error;
  }

  TempDir dir_;
  std::filesystem::path src_, game_;
  std::string config_;
};

}  // namespace vesk::test
