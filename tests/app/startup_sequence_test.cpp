#include "startup/startup_sequence.h"

#include <gtest/gtest.h>

#include "../platform/temp_dir.h"
#include "app/engine.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "startup/startup_log.h"
#include "startup_test_util.h"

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
  ASSERT_NE(e_->hooks.step, nullptr);
  EXPECT_EQ(LogFile(), kFullLog);
  EXPECT_EQ(e_->game.gameMode, kModeScript);
  EXPECT_EQ(e_->sys.quitRequested, 0);
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "save"));
  EXPECT_EQ(e_->vars.scene[7], 1);  // the new-game reset ran
  EXPECT_EQ(e_->startup.sets.spriteAliasNames, std::vector<std::string>{"#A"});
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
  test::WriteScriptContainer(other.path(), {{"_START", {"!V1=1"}}});
  ASSERT_TRUE(RunStartupSequence(*quiet));
  EXPECT_FALSE(std::filesystem::exists(other.path() / kStartupLogFileName));
  EXPECT_EQ(quiet->startup.log.lines.size(), kFullLog.size());  // still kept in memory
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

// Hooks of later subsystems run in their place: each notes the last log line at its call.
void NoteStep(Engine& e, const char* what) {
  Report(e, std::string(what) + "@" + e.startup.log.lines.back());
}

TEST_F(StartupSequenceTest, SubsystemStepsRunInTheirPlace) {
  WriteGame({{"_START", {"!V1=1"}}});
  e_->hooks.initSound = [](Engine& e) { return NoteStep(e, "sound"), false; };
  e_->hooks.readGlobalSaveData = [](Engine& e) {
    NoteStep(e, "global");
    e.vars.settings[58] = 3;  // the save data held a text speed
    e.vars.settings[52] = 9;  // ... and a movie type, which the registry's overrides
  };
  e_->hooks.loadWindowParts = [](Engine& e) { NoteStep(e, "window"); };
  e_->hooks.loadGlyphCache = [](Engine& e) { NoteStep(e, "fontset"); };
  e_->hooks.prepareGallery = [](Engine& e) { NoteStep(e, "gallery"); };
  e_->hooks.buildSmallGlyphCache = [](Engine& e) { NoteStep(e, "small"); };
  e_->hooks.clearBacklog = [](Engine& e) { NoteStep(e, "backlog"); };
  e_->vars.settings[52] = 1;
  e_->settings.optionDefaults.autoSpeed = 77;
  ASSERT_TRUE(RunStartupSequence(*e_));

  auto log = LogFile();
  auto sound = std::find(log.begin(), log.end(), "DXサウンド初期化失敗");
  ASSERT_NE(sound, log.end());
  EXPECT_EQ(*(sound - 1), "DXサウンド初期化開始");
  EXPECT_EQ(*(sound + 1), "FAT読み込み開始");
  std::vector<std::string> notes;
  for (const std::string& line : e_->reports.lines) {
    if (line.find('@') != std::string::npos) notes.push_back(SjisToUtf8(line));
  }
  EXPECT_EQ(notes, (std::vector<std::string>{"global@共通データ読み込み開始",
                                             "sound@DXサウンド初期化開始", "window@ウィンドウ関係",
                                             "fontset@フォント2", "gallery@鑑賞データ",
                                             "backlog@鑑賞データ", "small@フォント3"}));
  EXPECT_EQ(e_->vars.settings[58], 3);   // kept from the save data
  EXPECT_EQ(e_->vars.settings[69], 77);  // not in the save data: its default
  EXPECT_EQ(e_->vars.settings[52], 1);   // the registry's movie type wins
}

}  // namespace
}  // namespace vesk
