// Live reload under `vesk play --dev`: a whole engine runs headless on a game folder built by
// `vesk build`, while the test rewrites a script source at fixed frames.
#include "devtools/live_reload.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <map>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "app/main_loop.h"
#include "archive/archives.h"
#include "core/engine.h"
#include "devtools/script_resume.h"
#include "platform/files.h"
#include "script/variables.h"

namespace vesk {
namespace {

using FrameAction = std::function<void(Engine&)>;

// The headless backend, with an action run after chosen presented frames.
class FrameActionBackend final : public Backend {
 public:
  // Wraps a real headless backend and forwards every call to it. Only Present also counts frames
  // and runs the action keyed by that count, so an action sees the picture that was just
  // presented.
  FrameActionBackend(Engine& e, std::map<int64_t, FrameAction> actions)
      : e_(e), inner_(MakeHeadlessBackend()), actions_(std::move(actions)) {}
  bool Open(Platform& p) override { return inner_->Open(p); }
  void Close(Platform& p) override { inner_->Close(p); }
  bool Pump(Platform& p) override { return inner_->Pump(p); }
  int64_t NowMs(Platform& p) override { return inner_->NowMs(p); }
  void SleepMs(Platform& p, int ms) override { inner_->SleepMs(p, ms); }
  void Present(Platform& p, const Image& back) override {
    inner_->Present(p, back);
    // Frames are counted from 1 by pre-increment, so key 10 runs after the tenth Present; keys
    // beyond the frames the run reaches never run.
    auto action = actions_.find(++frames_);
    if (action != actions_.end()) action->second(e_);
  }
  void ApplyWindowConfig(Platform& p) override { inner_->ApplyWindowConfig(p); }
  int RefreshRateHz(Platform& p) override { return inner_->RefreshRateHz(p); }
  double ObservedWindowScale(Platform& p) override { return inner_->ObservedWindowScale(p); }
  void DesktopSize(Platform& p, int& w, int& h, int& work) override {
    inner_->DesktopSize(p, w, h, work);
  }
  void WarpPointer(Platform& p, int x, int y) override { inner_->WarpPointer(p, x, y); }
  void ShowMessage(Platform& p, std::string_view text) override { inner_->ShowMessage(p, text); }
  bool IsHeadless() const override { return true; }

 private:
  // Held by reference: Run stores this backend inside the same engine, so the engine owns it and
  // outlives every call.
  Engine& e_;
  std::unique_ptr<Backend> inner_;
  std::map<int64_t, FrameAction> actions_;
  int64_t frames_ = 0;
};

// The text of the message slot 0 waits on (empty when it waits on none).
std::string ShownText(const ScriptSlot& slot) {
  // With waiting set, the pc is mapped back to where the waited-on message starts; message is
  // false when no text came before the wait.
  const LinePlace place = FindLinePlace(slot.code, slot.pc, true);
  if (!place.message) return "";
  uint32_t at = PositionOfPlace(slot.code, place);
  while (at + 5 < slot.code.size() && slot.code[at + 3] != 1) at += 3 + slot.code[at + 2];
  // No text record was found whose index bytes fit before the end of the code.
  if (at + 5 >= slot.code.size()) return "";
  // Body bytes 1 and 2 are a little-endian index into the script's strings; bytes 0x03, 0x01 give
  // 3 + 256 = 259.
  const size_t index = slot.code[at + 4] | (slot.code[at + 5] << 8);
  return index < slot.strings.size() ? slot.strings[index] : "";
}

// The 0-based source line of the message slot 0 waits on, counted as the Case lines below count
// it.
int ShownLine(const ScriptSlot& slot) {
  return FindLinePlace(slot.code, slot.pc, true).line;
}

constexpr char kStart[] =
    "!V1=V1+1\n"
    "first line\n"
    "second line\n"
    "!V9=1\n"
    "@JMP _START\n";

// Each test has its own temp folder. XDG_CONFIG_HOME points inside it, so configuration lookups
// resolve there, and SetUp leaves a built game in the folder "game".
class LiveReloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto config = dir_.path() / "config";
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    Prepare("game");
  }
  void TearDown() override { unsetenv("XDG_CONFIG_HOME"); }

  // A game's sources in FOLDER/src, built into FOLDER/game.
  void Prepare(const std::string& folder) {
    src_ = dir_.path() / folder / "src";
    game_ = dir_.path() / folder / "game";
    // This must come before Write, because an ofstream does not create folders and fails without
    // an error.
    std::filesystem::create_directories(src_);
    Write("config.ini", "companyText = \"vesk-test\"\ngameKeyText = \"reload\"\n");
    Write("_DEF.S", "; definitions\n");
    Write("_START.S", kStart);
    Write("SUB.S", "in sub\n@RETURN\n");
    // Both paths are single-quoted for the shell, so folders whose names hold spaces, like the
    // Case descriptions, still build.
    const auto built = test::RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "'");
    ASSERT_EQ(built.status, 0) << built.output;
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(src_ / name, std::ios::binary) << text;
  }
  // The lambda captures this, so it may only run while the fixture lives; it keeps name and text
  // by value because the caller's strings are gone by the time it runs.
  FrameAction Rewrite(const std::string& name, const std::string& text) {
    return [this, name, text](Engine&) { Write(name, text); };
  }

  std::vector<uint8_t> Container() const {
    std::vector<uint8_t> bytes;
    ReadWholeFile(game_ / "vq_scr.vsk", bytes);
    return bytes;
  }

  // Runs the game for `frames` frames with live reload on, `input` as the input script.
  std::unique_ptr<Engine> Run(int64_t frames, std::map<int64_t, FrameAction> actions,
                              const std::string& input = "") {
    auto e = std::make_unique<Engine>();
    e->gameDir = game_;
    e->options.headless = true;
    e->options.maxFrames = frames;
    std::string error;
    EXPECT_TRUE(ParseInputScript(input, e->platform.inputScript, error)) << error;
    // The backend gets the engine before EngineMain starts, so each action sees the same engine
    // that Run returns.
    e->platform.backend = std::make_unique<FrameActionBackend>(*e, std::move(actions));
    // This call alone turns live reload on; the plain engine in the F5 test skips it, so its
    // liveReload stays null.
    EnableLiveReload(*e, src_);
    EngineMain(*e);
    return e;
  }

  test::TempDir dir_;
  std::filesystem::path src_, game_;
};

TEST_F(LiveReloadTest, TheWaitingLineComesBackWithItsNewText) {
  struct Case {
    const char* what;
    std::string source;
    int line;  // 0-based line of the message after the reload
    std::string text;
  };
  const Case cases[] = {
      {"its text changed", "!V1=V1+1\nfirst line, edited\nsecond line\n!V9=1\n@JMP _START\n", 1,
       "first line, edited"},
      {"a line added before it", "!V1=V1+1\n!V7=7\nfirst line\nsecond line\n!V9=1\n@JMP _START\n",
       2, "first line"},
      {"a speaker added before it and its text changed",
       "!V1=V1+1\n>Mina\nfirst, said by Mina\nsecond line\n!V9=1\n@JMP _START\n", 1,
       "first, said by Mina"},
  };
  for (const Case& c : cases) {
    // Every case builds a fresh game in a folder named after it, so one case's rewritten source
    // cannot carry into the next.
    Prepare(c.what);
    // The source changes after frame 10, while the first message already waits; 80 frames reach
    // past the periodic look at the files, which the F5 test puts at frame 32.
    auto e = Run(80, {{10, Rewrite("_START.S", c.source)}});
    const ScriptSlot& slot = e->interp.slots[0];
    EXPECT_EQ(slot.name, "_START") << c.what;
    EXPECT_EQ(e->game.waitKind, 1) << c.what;
    EXPECT_EQ(ShownLine(slot), c.line) << c.what;
    EXPECT_EQ(ShownText(slot), c.text) << c.what;
    // The scene goes on: nothing before the line ran again, nothing added before it ran.
    EXPECT_EQ(ReadVariable(*e, 1), 1) << c.what;
    EXPECT_EQ(ReadVariable(*e, 7), 0) << c.what;
    EXPECT_TRUE(e->liveReload->problems.empty()) << c.what;
  }
}

TEST_F(LiveReloadTest, ACompileErrorKeepsTheOldScriptUntilItIsFixed) {
  // The container and the compiled file's time are captured first, so the frame-60 check can prove
  // that the broken source wrote neither.
  const std::vector<uint8_t> container = Container();
  const std::filesystem::path compiled = src_ / "_START.CMP";
  const auto compiledTime = std::filesystem::last_write_time(compiled);
  bool stripShown = false;
  std::vector<uint8_t> codeWithError;
  auto e = Run(150, {
                        {10, Rewrite("_START.S", "!V1=V1+1\nfirst line, broken\n}\n")},
                        {60,
                         [&](Engine& e) {
                           // The strip is drawn over the top of the picture, in red.
                           const Image* back = GetImage(e.platform, kBackBuffer);
                           // This reads pixel (1, 1): 4 bytes times (width + 1). In BGRA order
                           // px[2] is red, so strong red with little green and blue means the
                           // strip is drawn.
                           const uint8_t* px = back->bgra.data() + 4 * (back->width + 1);
                           stripShown = px[2] > 100 && px[1] < 40 && px[0] < 40;
                           // The code running while the error shows is kept, to prove later that
                           // the fixed source replaced it.
                           codeWithError = e.interp.slots[0].code;
                           EXPECT_EQ(Container(), container) << "the container was rewritten";
                           EXPECT_EQ(std::filesystem::last_write_time(compiled), compiledTime);
                         }},
                        {70, Rewrite("_START.S", "!V1=V1+1\nfirst line, fixed\n")},
                    });
  EXPECT_TRUE(stripShown);
  EXPECT_EQ(ShownText(e->interp.slots[0]), "first line, fixed");
  EXPECT_NE(codeWithError, e->interp.slots[0].code);
  EXPECT_EQ(ReadVariable(*e, 1), 1);
  EXPECT_TRUE(e->liveReload->problems.empty());
  EXPECT_EQ(e->liveReload->stripImage, kNoHandle) << "the strip goes once the script compiles";
}

TEST_F(LiveReloadTest, WhileWaitingWithTheOldScriptTheErrorIsShown) {
  // The source stays broken until the end, so the problem is still recorded when the run stops.
  auto e = Run(80, {{10, Rewrite("_START.S", "!V1=V1+1\nfirst line, broken\n}\n")}});
  EXPECT_EQ(ShownText(e->interp.slots[0]), "first line") << "the old script goes on";
  ASSERT_EQ(e->liveReload->problems.count("_START"), 1u);
  // The message names the file and the 1-based line of the stray brace, which is the third line of
  // the new text.
  EXPECT_NE(e->liveReload->problems.at("_START").front().find("_START.S:3: "), std::string::npos)
      << e->liveReload->problems.at("_START").front();
}

TEST_F(LiveReloadTest, F5ReloadsAtOnceAndNothingRunsWithoutDev) {
  // The change is written at frame 5; F5 at frame 6 reloads before the next look at the files
  // (every 500 ms, frame 32).
  auto e = Run(12, {{5, Rewrite("_START.S", "!V1=V1+1\nfirst line, F5\n")}}, "6 key F5\n");
  EXPECT_EQ(ShownText(e->interp.slots[0]), "first line, F5");

  // Without --dev a changed source and F5 change nothing: the container the first run wrote
  // is what plays.
  const std::vector<uint8_t> container = Container();
  // A second engine plays the same game without EnableLiveReload.
  auto plain = std::make_unique<Engine>();
  plain->gameDir = game_;
  plain->options.headless = true;
  plain->options.maxFrames = 80;
  std::string error;
  ASSERT_TRUE(ParseInputScript("6 key F5\n", plain->platform.inputScript, error));
  plain->platform.backend = std::make_unique<FrameActionBackend>(
      *plain, std::map<int64_t, FrameAction>{{5, Rewrite("_START.S", "!V1=V1+1\nchanged\n")}});
  EngineMain(*plain);
  EXPECT_EQ(plain->liveReload, nullptr);
  EXPECT_EQ(ShownText(plain->interp.slots[0]), "first line, F5");
  // Neither the rewrite at frame 5 nor the F5 press changed the container that the first run left.
  EXPECT_EQ(Container(), container);
}

TEST_F(LiveReloadTest, ACallReturnsToTheRightLineOfItsEditedCaller) {
  // The rebuilt caller enters SUB first, so the game waits on SUB's "in sub" message.
  Write("_START.S", "@CALL SUB\n!V3=3\nafter the call\n@JMP _START\n");
  ASSERT_EQ(test::RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "'").status, 0);
  // Waiting inside SUB, the caller gains two lines before its CALL; a click then returns.
  auto e = Run(
      160,
      {{10, Rewrite("_START.S", "!V7=7\n!V8=8\n@CALL SUB\n!V3=3\nafter the call\n@JMP _START\n")}},
      "1 move 10 10\n100 click left\n");
  EXPECT_EQ(e->interp.slots[0].name, "_START");
  EXPECT_EQ(ShownText(e->interp.slots[0]), "after the call");
  EXPECT_EQ(ReadVariable(*e, 3), 3);
  EXPECT_EQ(ReadVariable(*e, 7), 0);
}

TEST_F(LiveReloadTest, ANewScriptMissingFromTheListIsShownUntilItIsListed) {
  // Built with a scripts.lst, the list decides which sources belong; a new source missing from it
  // is a problem until it is listed.
  Write("scripts.lst", "_DEF\n_START\nSUB\n");
  ASSERT_EQ(test::RunVesk("build '" + src_.string() + "' -o '" + game_.string() + "'").status, 0);
  bool listProblem = false;
  auto e = Run(120, {{10, Rewrite("NEW.S", "new script\n")},
                     {50,
                      [&](Engine& e) {
                        // A problem that belongs to no one script is filed under the empty name.
                        auto p = e.liveReload->problems.find("");
                        listProblem = p != e.liveReload->problems.end() &&
                                      p->second.front().find("scripts.lst") != std::string::npos;
                      }},
                     {60, Rewrite("scripts.lst", "_DEF\n_START\nSUB\nNEW\n")}});
  EXPECT_TRUE(listProblem);
  // Listing NEW at frame 60 clears every problem, and the reload adds NEW to the container.
  EXPECT_TRUE(e->liveReload->problems.empty());
  EXPECT_TRUE(LoadScriptEntry(*e, "NEW").has_value()) << "the container holds the new script";
  // Adding NEW leaves slot 0 waiting on its first message, with V1 still 1.
  EXPECT_EQ(ShownText(e->interp.slots[0]), "first line");
  EXPECT_EQ(ReadVariable(*e, 1), 1);
}

TEST_F(LiveReloadTest, PlayTakesDevWithTheSourceFolder) {
  const std::string game = " '" + game_.string() + "'";
  auto on = test::RunVesk("play --headless --frames 3 --dev '" + src_.string() + "'" + game);
  EXPECT_EQ(on.status, 0) << on.output;
  // The three watched sources are the _DEF, _START and SUB files that Prepare writes.
  EXPECT_NE(on.output.find("watching 3 scripts"), std::string::npos) << on.output;
  auto off = test::RunVesk("play --headless --frames 3" + game);
  EXPECT_EQ(off.output.find("watching"), std::string::npos) << off.output;
  auto bad =
      test::RunVesk("play --headless --frames 3 --dev '" + (src_ / "none").string() + "'" + game);
  // A source folder that does not exist is refused with status 1.
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.output.find("not a folder of script sources"), std::string::npos) << bad.output;
}

}  // namespace
}  // namespace vesk
