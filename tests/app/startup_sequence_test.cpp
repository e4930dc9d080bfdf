#include "app/startup_sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "../platform/temp_dir.h"
#include "app/dispatch_tables.h"
#include "core/engine.h"
#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "platform/files.h"
#include "platform/mixer.h"
#include "platform/sjis.h"
#include "saves/save_format.h"
#include "script/interpreter.h"
#include "sound/sound_state.h"
#include "startup/startup_log.h"
#include "startup/startup_test_util.h"
#include "support/test_picture.h"
#include "text/fontset_file.h"

namespace vesk {
namespace {

using test::ScriptSource;

const std::vector<std::string> kFullLog = {"初期化開始",
                                           "DXLIB初期化成功",
                                           "共通データ読み込み開始",
                                           "スクリーンモード変更",
                                           "DXサウンド初期化開始",
                                           "FAT読み込み開始",
                                           "FAT読み込み終了",
                                           "バッファ作成開始",
                                           "初期スクリプト",
                                           "フォント1",
                                           "ウィンドウ関係",
                                           "フォント2",
                                           "鑑賞データ",
                                           "フォント3",
                                           "タイトル初期化",
                                           " _SPRSET",
                                           " _BGSET",
                                           "初期化完了"};

const char kFilesMissing[] = "起動に必要なファイルがみつかりません。";

class StartupSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    e_ = test::MakeStartupEngine(dir_.path(), messages_);
    FillDispatchTables(*e_);
    e_->settings.initLog = 1;  // the per-game switch alone turns the log on
  }

  void WriteGame(std::vector<ScriptSource> scripts) {
    test::WriteScriptContainer(dir_.path(), scripts);
  }

  // The start-up log file, decoded, one entry per line.
  std::vector<std::string> LogFile() const {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(dir_.path() / kStartupLogFileName, bytes)) return {};
    std::string text = SjisToUtf8(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (size_t pos = 0; pos < text.size();) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) {
        lines.push_back("UNTERMINATED:" + text.substr(pos));
        break;
      }
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
    return lines;
  }

  bool Reported(const std::string& utf8) const {
    const std::string sjis = Utf8ToSjis(utf8);
    for (const std::string& line : e_->reports.lines) {
      if (line.find(sjis) != std::string::npos) return true;
    }
    return false;
  }

  test::TempDir dir_;
  std::vector<std::string> messages_;
  std::unique_ptr<Engine> e_;
};

TEST_F(StartupSequenceTest, WritesEveryStepInOrderAndEndsInScriptMode) {
  WriteGame({{"_START", {"!V1=1"}}, {"_SPRSET", {"#RULE_SPR", "#A", "PIC", "#END"}}});
  e_->settings.engineValues.logSeq = 1;
  e_->settings.cdDir = dir_.path().string();  // a hard-disk folder is no CD
  ASSERT_TRUE(RunStartupSequence(*e_));
  EXPECT_EQ(e_->settings.cdDir, "");
  // Only the scenario slot's load leaves a trail; the definition scripts go to slot 1.
  EXPECT_EQ(e_->developerLog.sequenceLog, std::vector<std::string>{"_START"});
  EXPECT_EQ(e_->interp.slots[0].name, "_START");
  EXPECT_EQ(LogFile(), kFullLog);
  EXPECT_EQ(e_->game.gameMode, kModeScript);
  EXPECT_EQ(e_->sys.quitRequested, 0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "save"));
  EXPECT_EQ(e_->vars.scene[7], 1);  // the new-game reset ran
  EXPECT_EQ(e_->startup.sets.spriteAliasNames, std::vector<std::string>{"#A"});
  // The start script waits at its first record, ready for the frame loop.
  EXPECT_EQ(e_->vars.v[1], 0);
  Step(*e_, 0);
  EXPECT_EQ(e_->vars.v[1], 1);
}

TEST_F(StartupSequenceTest, EngineSwitchAloneAlsoLogsAndNoSwitchWritesNoFile) {
  WriteGame({{"_START", {"!V1=1"}}});
  e_->settings.initLog = 0;
  e_->settings.engineValues.logInit = 1;
  ASSERT_TRUE(RunStartupSequence(*e_));
  EXPECT_EQ(LogFile().back(), "初期化完了");

  test::TempDir other;
  std::vector<std::string> messages;
  auto quiet = test::MakeStartupEngine(other.path(), messages);
  FillDispatchTables(*quiet);
  test::WriteScriptContainer(other.path(), {{"_START", {"!V1=1"}}});
  ASSERT_TRUE(RunStartupSequence(*quiet));
  EXPECT_FALSE(std::filesystem::exists(other.path() / kStartupLogFileName));
  EXPECT_EQ(quiet->startup.log.lines.size(), kFullLog.size());  // still kept in memory
}

TEST_F(StartupSequenceTest, WithoutAnAudioDeviceMusicIsOffAndTheLogSaysSo) {
  WriteGame({{"_START", {"!V1=1"}}});
  PlatformMixer(e_->platform).deviceMissing = true;
  ASSERT_TRUE(RunStartupSequence(*e_));
  std::vector<std::string> expected = kFullLog;
  expected.insert(expected.begin() + 5, "DXサウンド初期化失敗");
  EXPECT_EQ(LogFile(), expected);
  EXPECT_EQ(e_->sound.soundReady, 0);
}

TEST_F(StartupSequenceTest, MissingScriptContainerStopsAfterItsLogLine) {
  EXPECT_FALSE(RunStartupSequence(*e_));
  std::vector<std::string> expected(kFullLog.begin(), kFullLog.begin() + 6);
  EXPECT_EQ(LogFile(), expected);
  EXPECT_EQ(LogFile().back(), "FAT読み込み開始");
  EXPECT_EQ(messages_, std::vector<std::string>{kFilesMissing});
  EXPECT_EQ(e_->sys.quitRequested, 1);
}

TEST_F(StartupSequenceTest, MissingOrBrokenStartScriptIsFatal) {
  WriteGame({{"OTHER", {"!V1=1"}}});
  EXPECT_FALSE(RunStartupSequence(*e_));
  EXPECT_EQ(LogFile().back(), "初期スクリプト");
  EXPECT_EQ(messages_, std::vector<std::string>{kFilesMissing});
  EXPECT_EQ(e_->sys.quitRequested, 1);
  EXPECT_EQ(e_->game.gameMode, kModeStopped);

  // An entry named _START whose bytes are not a compiled script.
  test::TempDir broken;
  std::vector<ArchiveEntrySpec> entryPlans = {{"_START", 5, 0, 0}};
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(BuildArchiveIndex(ArchiveFamily::kScript, entryPlans, out, error));
  out.insert(out.end(), {1, 2, 3, 4, 5});
  std::ofstream(broken.path() / "vq_scr.vsk", std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  std::vector<std::string> messages;
  auto e = test::MakeStartupEngine(broken.path(), messages);
  FillDispatchTables(*e);
  EXPECT_FALSE(RunStartupSequence(*e));
  EXPECT_EQ(messages, std::vector<std::string>{kFilesMissing});
}

TEST_F(StartupSequenceTest, MissingSetDefinitionsOnlySkipTheirStep) {
  WriteGame({{"_START", {"!V1=1"}}});
  ASSERT_TRUE(RunStartupSequence(*e_));
  EXPECT_EQ(LogFile(), kFullLog);
  EXPECT_TRUE(e_->startup.sets.spriteAliases.empty());
  EXPECT_TRUE(e_->startup.sets.backgroundAliasNames.empty());
  EXPECT_TRUE(Reported("スクリプト_SPRSETがない"));
  EXPECT_TRUE(Reported("スクリプト_BGSETがない"));
  EXPECT_TRUE(messages_.empty());
}

TEST_F(StartupSequenceTest, LeftShiftHeldResetsFullScreenAndEnds) {
  WriteGame({{"_START", {"!V1=1"}}});
  e_->settings.screenMode = 1;  // the player was about to start in full screen
  e_->platform.input.keys[42] = 1;
  EXPECT_FALSE(RunStartupSequence(*e_));
  EXPECT_EQ(ReadRegistryInt(e_->registry, GameRegistryKey(e_->settings), "CFG_SCR", -1), 0);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0],
            "全画面モードを解除しました。\n全画面で問題が生じる環境では最大化をご利用ください。");
  EXPECT_EQ(e_->sys.quitRequested, 1);
  EXPECT_EQ(LogFile().back(), "共通データ読み込み開始");
}

TEST_F(StartupSequenceTest, SettingsSoundAndTextAreReadyAfterStartUp) {
  // The gallery's list is built from "_VIEW": the pictures of gallery slots, thumbnails left out.
  WriteGame({{"_START", {"!V1=1"}},
             {"_VIEW",
              {"#RULE_VIEWER", ":VIEW_1", "{", "TYPE:0", "GRA:PAGE", "SET:1", "}", "{",
               "1:TH1,EV01,ev02↑", "}"}}});
  {
    auto saved = std::make_unique<VariableStore>();
    saved->settings[58] = 3;  // the save data holds a text speed
    saved->settings[52] = 9;  // ... and a movie type, which the registry's overrides
    saved->settings[kSlotVolumeLevel] = 200;  // ... and the volume levels
    saved->settings[69] = -1;                 // an auto speed it never held
    std::vector<uint8_t> file;
    StoreGlobalData(*saved, GlobalExtraBits{}, false, file);
    std::filesystem::create_directories(dir_.path() / "save");
    std::string error;
    ASSERT_TRUE(
        WriteFileAtomically(dir_.path() / "save" / "save00.sav", file.data(), file.size(), error));
  }
  e_->vars.settings[52] = 1;
  e_->settings.optionDefaults.autoSpeed = 77;
  e_->settings.defaultVolumeLevel.fill(100);
  AddBacklogPage(e_->backlog, "a page left from before", "", "", ",");
  ASSERT_TRUE(RunStartupSequence(*e_));

  EXPECT_EQ(e_->startup.galleryList, (std::vector<std::string>{"EV01", "EV02"}));
  EXPECT_EQ(e_->vars.settings[58], 3);   // kept from the save data
  EXPECT_EQ(e_->vars.settings[69], 77);  // not in the save data: its default
  EXPECT_EQ(e_->vars.settings[52], 1);   // the registry's movie type wins
  // Sound started after the save data was read: its volume levels stay as they were saved, and
  // only groups it left all zero (the knobs) take their defaults.
  EXPECT_EQ(e_->sound.soundReady, 1);
  EXPECT_EQ(e_->vars.settings[kSlotVolumeLevel], 200);
  EXPECT_EQ(e_->vars.settings[kSlotVolumeLevel + 1], 0);
  EXPECT_EQ(e_->vars.settings[kSlotKnobLevel], 255);
  // A game without window pictures gets the stand-in parts and the choice box made from them.
  EXPECT_EQ(e_->window.parts.width, 48);
  EXPECT_EQ(e_->window.choice.width, 500);
  EXPECT_TRUE(e_->window.choice.loaded());
  // The small glyph cache is built and the backlog emptied.
  EXPECT_EQ(e_->fonts.smallGlyphs.size(), size_t{kSmallCell * kSmallCell} * kAtlasSlots);
  EXPECT_TRUE(e_->backlog.texts.empty());
  // With an installed face the atlas is rendered and kept in the game folder for the next start.
  GlyphAtlas written;
  ResetAtlas(written, e_->fonts.atlas.fontSize);
  EXPECT_EQ(ReadFontSetFile(dir_.path() / kFontSetFileName, e_->fonts.faceName, written),
            e_->fonts.faceFound);
  if (e_->fonts.faceFound) {
    ASSERT_NE(written.Cells(), nullptr);
    ASSERT_NE(e_->fonts.atlas.Cells(), nullptr);
    EXPECT_TRUE(std::equal(written.Cells(), written.Cells() + written.TotalBytes(),
                           e_->fonts.atlas.Cells()));
  }
}

// Start-up rebuilds the scene (RestoreScene) right after the gallery step, while the game mode is
// still 0: images kept as pixels are made again, but no layer is shown again, since no game mode
// that shows them has begun (and at start-up nothing is named yet).
// Start-up rebuilds the scene after the gallery step, before any script runs (game mode 0): a
// lost object image is made again and a named background is not shown again.
TEST(RestoreScene, BeforeTheScriptRunsImagesAreRebuiltWithoutShowingTheBackground) {
  test::GraphicsGame g;
  g.AddSolid("OB", 30, 30, 0xFF0000FF);
  Engine& e = *g.e;
  e.game.gameMode = kModeStopped;
  SetObject(e, 0, "OB", 10, 10);
  e.graphics.background.name = "BG";
  ReleaseImage(e.platform, e.graphics.objects[0].image);
  e.startup.galleryList = {"BG"};
  e.startup.galleryIndex = {{"BG", 0}};
  RestoreScene(e);
  const Image* object = GetImage(e.platform, e.graphics.objects[0].image);
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->width, 30);
  EXPECT_FALSE(TestBit(e.vars.seenFlags, 0));
}

// In a game mode that shows the scene, the same rebuild shows the named layers again.
TEST(RestoreScene, InScriptModeTheBackgroundIsShownAgain) {
  test::GraphicsGame g;
  g.AddSolid("BG", 640, 480, 0xFF102030);
  Engine& e = *g.e;
  e.game.gameMode = kModeScript;
  SetBackground(e, "BG", kNoEffect);
  // Showing a gallery picture marks it seen: the mark tells that it was shown again.
  e.startup.galleryList = {"BG"};
  e.startup.galleryIndex = {{"BG", 0}};
  RestoreScene(e);
  EXPECT_TRUE(TestBit(e.vars.seenFlags, 0));
}

}  // namespace
}  // namespace vesk
