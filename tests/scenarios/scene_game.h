// A small game folder for whole-engine scene runs: scripts compiled by `vesk build`, a settings
// file made by `vesk config build`, pictures drawn by the test into the plain picture folder
// vq_pg/, and `vesk play --headless` runs whose screenshots and state dump the test reads.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "platform/platform.h"
#include "support/golden.h"
#include "support/test_picture.h"

namespace vesk::test {

class SceneGame {
 public:
  SceneGame(int width, int height) : width_(width), height_(height) {
    src_ = dir_.path() / "src";
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(src_);
    std::filesystem::create_directories(game_ / "vq_pg");
    std::filesystem::create_directories(dir_.path() / "config" / "vesk");
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    Source("_DEF", "; definitions\n");
    std::ofstream(dir_.path() / "config.ini")
        << "companyText = \"scn\"\ngameKeyText = \"scenes\"\nscreenSizePreset = 4\n"
        << "screenWidth = " << width << "\nscreenHeight = " << height << "\n";
  }
  ~SceneGame() { unsetenv("XDG_CONFIG_HOME"); }

  // One more line of the settings source, e.g. "baseFontSize = 16".
  void ConfigLine(const std::string& line) {
    std::ofstream(dir_.path() / "config.ini", std::ios::app) << line << "\n";
  }

  const std::filesystem::path& game() const { return game_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

  // A script source, UTF-8 with a byte-order mark.
  void Source(const std::string& name, const std::string& utf8) {
    std::ofstream(src_ / (name + ".S"), std::ios::binary) << "\xEF\xBB\xBF" << utf8;
  }

  // A picture in vq_pg/ whose pixel (x, y) is argb(x, y).
  void Picture(const std::string& name, int w, int h,
               const std::function<uint32_t(int, int)>& argb) {
    std::string error;
    ASSERT_TRUE(test::WriteTestPicture(game_ / "vq_pg" / (name + ".png"), w, h, argb, error))
        << error;
  }

  // Builds the settings file and the script container; fails the test on an error.
  void Build() {
    RunResult r = RunVesk("config build '" + (dir_.path() / "config.ini").string() + "' -o '" +
                          (game_ / "_CONFIG.VSK").string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    r = RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "' --all");
    ASSERT_EQ(r.status, 0) << r.output;
  }

  // Runs `frames` frames headless; `extra` adds options such as screenshots or --input.
  RunResult Play(int frames, const std::string& extra = "") {
    return RunVesk("play --headless --frames " + std::to_string(frames) + " --dump-state '" +
                   StatePath().string() + "' " + extra + " '" + game_.string() + "'");
  }

  // The --dump-state file with every blank and line break outside strings removed, so a test
  // can look for `"name":"X","x":3` without caring about layout.
  std::string State() const {
    std::ifstream in(StatePath());
    std::stringstream text;
    text << in.rdbuf();
    std::string compact;
    bool inString = false;
    for (char c : text.str()) {
      if (c == '"' && (compact.empty() || compact.back() != '\\')) inString = !inString;
      if (inString || (c != ' ' && c != '\n')) compact += c;
    }
    return compact;
  }

  std::filesystem::path Shot(const std::string& name) const {
    return dir_.path() / (name + ".png");
  }
  std::string ShotOption(int frame, const std::string& name) const {
    return "--screenshot " + std::to_string(frame) + ":'" + Shot(name).string() + "' ";
  }
  // The pixels of a screenshot (blue, green, red, alpha), empty when it could not be read.
  std::vector<uint8_t> Pixels(const std::string& name) { return LoadPicture(Shot(name)).bgra; }
  // 0xRRGGBB of one screenshot pixel.
  uint32_t Rgb(const std::string& name, int x, int y) {
    const std::vector<uint8_t> px = Pixels(name);
    const size_t at = (size_t(y) * size_t(width_) + size_t(x)) * 4;
    if (px.size() < at + 4) return 0xFFFFFFFFu;
    return uint32_t(px[at + 2]) << 16 | uint32_t(px[at + 1]) << 8 | px[at];
  }

  // Compares a screenshot with tests/data/scenes/NAME.png; UPDATE_GOLDENS=1 rewrites the golden.
  void ExpectGolden(const std::string& shot, const std::string& golden) {
    ExpectFileMatchesGolden(Shot(shot), "scenes/" + golden + ".png");
  }

  int width() const { return width_; }
  int height() const { return height_; }

 private:
  std::filesystem::path StatePath() const { return dir_.path() / "state.json"; }

  TempDir dir_;
  std::filesystem::path src_, game_;
  int width_, height_;
};

}  // namespace vesk::test
