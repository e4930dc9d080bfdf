// Small games played headless through the whole engine: the right-click menu turning auto mode
// on, the name entry with typed, refused and cancelled names, and the quit dialog ending the run.
// The games have no dialog pictures, so the engine's own 400 x 160 panel is centred on the
// 640 x 480 screen: yes around (220, 288), no or OK around (420, 288).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "../platform/temp_dir.h"
#include "../support/font_cache.h"
#include "../support/run_vesk.h"
#include "platform/sjis.h"

namespace vesk {
namespace {

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class MenuGame {
 public:
  // The game's start script (UTF-8 lines); player name 1 defaults to "太郎".
  explicit MenuGame(const std::string& start) {
    const auto src = dir_.path() / "src";
    std::filesystem::create_directories(src);
    std::filesystem::create_directories(game_);
    std::filesystem::create_directories(dir_.path() / "config");
    setenv("XDG_CONFIG_HOME", (dir_.path() / "config").c_str(), 1);
    std::ofstream(src / "_DEF.S", std::ios::binary) << "\xEF\xBB\xBF; definitions\n";
    std::ofstream(src / "_START.S", std::ios::binary) << "\xEF\xBB\xBF" << start;
    WriteSettings();
    build_ = test::RunVesk("build '" + src.string() + "' -o '" + game_.string() + "' --all");
    fonts_ = test::CopyCachedFontSet(game_);
  }
  ~MenuGame() { unsetenv("XDG_CONFIG_HOME"); }

  // Plays `frames` frames with the input lines; the state dump and the pages are kept.
  test::RunResult Play(int frames, const std::string& input) {
    EXPECT_EQ(build_.status, 0) << build_.output;
    EXPECT_TRUE(fonts_);
    std::ofstream(dir_.path() / "input.txt") << input;
    return test::RunVesk("play --headless --frames " + std::to_string(frames) + " --input '" +
                         (dir_.path() / "input.txt").string() + "' --dump-state '" +
                         State().string() + "' --text-out '" + Pages().string() + "' '" +
                         game_.string() + "'");
  }
  std::filesystem::path State() const { return dir_.path() / "state.json"; }
  std::filesystem::path Pages() const { return dir_.path() / "pages.jsonl"; }
  std::string Registry() const { return Slurp(dir_.path() / "config/vesk/registry.ini"); }

 private:
  void WriteSettings() {
    std::vector<uint8_t> b(4096, 0);
    auto text = [&](size_t at, const std::string& s) { std::copy(s.begin(), s.end(), &b[at]); };
    text(0, "menus");
    text(128, "scn");
    text(160, "menus");
    text(192, Utf8ToSjis("太郎"));
    b[516] = 1;   // gothic face
    b[518] = 16;  // font size
    std::ofstream(game_ / "_CONFIG.VSK", std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }

  test::TempDir dir_;
  std::filesystem::path game_ = dir_.path() / "game";
  test::RunResult build_;
  bool fonts_ = false;
};

constexpr const char* kNamedStory =
    "!S1=1\n"
    "@SAVECTRL 0\n"
    "@SETNAME あなたの名前は？,0\n"
    "こんにちは、$0さん。\n"
    "@EXITGAME\n"
    "終わりません。\n";

TEST(MenusScenario, TypedNameAfterARefusedOneThenQuitThroughTheDialog) {
  MenuGame g(kNamedStory);
  const auto r = g.Play(300,
                        "10 text Sora\n"
                        "12 key RETURN\n"  // refused: half-width letters
                        "20 text ハヤテ\n"
                        "22 key RETURN\n"
                        "40 click left\n"  // past the greeting: the quit dialog opens
                        "60 move 220 288\n"
                        "62 click left\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string pages = Slurp(g.Pages());
  EXPECT_NE(pages.find("こんにちは、ハヤテさん。"), std::string::npos) << pages;
  EXPECT_EQ(pages.find("終わりません"), std::string::npos) << pages;
  const std::string state = Slurp(g.State());
  EXPECT_NE(state.find("\"playerNames\": [\"ハヤテ\""), std::string::npos) << state;
  EXPECT_EQ(state.find("\"frameCount\": 300"), std::string::npos) << "the run ended at the yes";
  EXPECT_NE(g.Registry().find("NAME1=ハヤテ"), std::string::npos) << g.Registry();
}

TEST(MenusScenario, EscapeInTheNameEntryKeepsTheDefaultAndNoGoesOn) {
  MenuGame g(kNamedStory);
  const auto r = g.Play(120,
                        "10 text ハヤテ\n"
                        "12 key ESCAPE\n"
                        "40 click left\n"
                        "60 move 420 288\n"
                        "62 click left\n"  // no: the story goes on
                        "80 click left\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string pages = Slurp(g.Pages());
  EXPECT_NE(pages.find("こんにちは、太郎さん。"), std::string::npos) << pages;
  EXPECT_NE(pages.find("終わりません。"), std::string::npos) << pages;
  EXPECT_NE(Slurp(g.State()).find("\"frameCount\": 120"), std::string::npos);
}

TEST(MenusScenario, RightClickMenuTurnsAutoModeOn) {
  MenuGame g("!S1=1\n@SAVECTRL 0\n一ページ目。\n二ページ目。\n三ページ目。\n");
  const auto r = g.Play(40,
                        "10 move 100 100\n"
                        "12 click right\n"
                        "20 move 120 150\n"  // the third row, "オート"
                        "22 click left\n");
  ASSERT_EQ(r.status, 0) << r.output;
  const std::string state = Slurp(g.State());
  EXPECT_EQ(state.find("\"autoMode\": 0,"), std::string::npos) << state;
  EXPECT_NE(state.find("\"systemMenu\": 0,"), std::string::npos) << state;
}

}  // namespace
}  // namespace vesk
