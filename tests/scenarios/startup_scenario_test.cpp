// Whole-engine start-up runs: a game folder made by `vesk build` from sources in the test,
// started headless by `vesk play`, checked through the dumped scene cells and the start-up log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/font_cache.h"
#include "../support/run_vesk.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "startup/startup_log.h"

namespace vesk {
namespace {

class StartupScenarioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    src_ = dir_.path() / "src";
    game_ = dir_.path() / "game";
    std::filesystem::create_directories(src_);
    std::filesystem::create_directories(game_);
    // The registry lives under XDG_CONFIG_HOME; the child process inherits it.
    const auto config = dir_.path() / "config";
    std::filesystem::create_directories(config / "vesk");
    std::ofstream(config / "vesk" / "registry.ini") << "[Software\\scn\\start]\nINIT_LOG=1\n";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    WriteSource("_DEF", "; global definitions\n");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  void WriteSource(const std::string& name, const std::string& utf8) {
    std::ofstream(src_ / (name + ".S"), std::ios::binary) << "\xEF\xBB\xBF" << utf8;
  }

  // A 640x480 settings file with registry names, text colours and the style-0 window.
  void WriteSettings() {
    std::vector<uint8_t> b(4096, 0);
    auto text = [&](size_t at, const std::string& s) { std::copy(s.begin(), s.end(), &b[at]); };
    auto i16 = [&](size_t at, int v) {
      b[at] = static_cast<uint8_t>(v & 0xFF);
      b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
    };
    text(0, "scenario");
    text(128, "scn");
    text(160, "start");
    const int style0[12] = {24, 30, 20, 3, 600, 120, 20, 350, 560, 100, 40, 365};
    for (int i = 0; i < 12; ++i) i16(528 + 2 * i, style0[i]);
    i16(596, 8);
    i16(598, -30);
    const uint32_t colours[8] = {0x102030, 0x405060, 0, 0, 0, 0, 0, 0xFFFFFF};
    for (int i = 0; i < 8; ++i) {
      for (int k = 0; k < 4; ++k) b[1824 + 4 * i + k] = static_cast<uint8_t>(colours[i] >> (8 * k));
    }
    std::ofstream(game_ / "_CONFIG.VSK", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }

  test::RunResult Build() {
    return test::RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "' --all");
  }

  test::RunResult Play(const std::string& dump) {
    test::CopyCachedFontSet(game_);  // no atlas rebuild in every run
    return test::RunVesk("play --headless --frames 3 --dump-vars " + dump + " '" + game_.string() +
                         "'");
  }

  std::string LastLogLine() const {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(game_ / kStartupLogFileName, bytes)) return "NO LOG";
    std::string text = SjisToUtf8(std::string(bytes.begin(), bytes.end()));
    if (text.size() < 2) return "EMPTY";
    text.resize(text.size() - 2);
    return text.substr(text.rfind("\r\n") == std::string::npos ? 0 : text.rfind("\r\n") + 2);
  }

  test::TempDir dir_;
  std::filesystem::path src_, game_;
};

TEST_F(StartupScenarioTest, ANewGameStartsFromTheSettingsFile) {
  WriteSettings();
  // The start script runs from the first frame; GAMEINIT repeats the new-game reset (S900 back
  // to 0, S7 to 1) before S901 is computed.
  WriteSource("_START", "!S900=41\n!S7=5\n@GAMEINIT\n!S901=S7+S900+100\nはじめまして。\n");
  WriteSource("_SPRSET", "#RULE_SPR\nPREFIX:A,P_\n{\nBODY:1,B1\nFACE:X,FX\n}\n");
  ASSERT_EQ(Build().status, 0);
  test::RunResult r = Play("S7,S30-S31,S37,S184-S195,S41,S900-S901");
  EXPECT_NE(r.output.find("S900=0\nS901=101\n"), std::string::npos) << r.output;
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("S7=1\n"), std::string::npos) << r.output;
  // Colours get an opaque top byte.
  EXPECT_NE(r.output.find("S30=" + std::to_string(int32_t(0xFF102030u)) + "\n"), std::string::npos);
  EXPECT_NE(r.output.find("S31=" + std::to_string(int32_t(0xFF405060u)) + "\n"), std::string::npos);
  EXPECT_NE(r.output.find("S37=-1\n"), std::string::npos);
  // Window x, y; text origin; text area; characters, lines; glyph cell, line height; name plate.
  EXPECT_NE(r.output.find("S184=20\nS185=350\nS186=40\nS187=365\nS188=560\nS189=100\n"
                          "S190=20\nS191=3\nS192=24\nS193=30\nS194=8\nS195=-30\n"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("S41=0\n"), std::string::npos);
  EXPECT_EQ(LastLogLine(), "初期化完了");
}

TEST_F(StartupScenarioTest, WithoutColoursTheBuiltInOnesStandIn) {
  std::vector<uint8_t> b(4096, 0);
  std::ofstream(game_ / "_CONFIG.VSK", std::ios::binary)
      .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  WriteSource("_START", "!V1=1\n");
  ASSERT_EQ(Build().status, 0);
  test::RunResult r = Play("S30-S33");
  EXPECT_NE(r.output.find("S30=-1\nS31=" + std::to_string(int32_t(0xFFC0C0C0u)) +
                          "\nS32=-1\nS33=" + std::to_string(int32_t(0xFFFFFF00u)) + "\n"),
            std::string::npos)
      << r.output;
}

TEST_F(StartupScenarioTest, AGameWithoutStartScriptIsRefused) {
  WriteSettings();
  WriteSource("OTHER", "!V1=1\n");
  ASSERT_EQ(Build().status, 0);
  test::RunResult r = Play("S7");
  EXPECT_NE(r.output.find("起動に必要なファイルがみつかりません。"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("S7=0\n"), std::string::npos) << r.output;  // no new game was set up
  EXPECT_EQ(LastLogLine(), "初期スクリプト");
}

}  // namespace
}  // namespace vesk
