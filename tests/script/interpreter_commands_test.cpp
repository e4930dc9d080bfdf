// Choices, timing, read flags, resets, scene cells, SYNC and broken scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "choice/choice_game.h"
#include "commands/read_flags.h"
#include "core/skipping.h"
#include "core/unimplemented_log.h"
#include "platform/files.h"
#include "platform/wav_io.h"
#include "script/interpreter.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_test_util.h"
#include "sound/sound.h"
#include "sound/sound_state.h"
#include "support/test_audio.h"

namespace vesk::test {
namespace {

struct ChoiceCase {
  const char* name;
  std::vector<std::string> lines;  // V5 holds the preset answer
  int v5;
  int v6;  // which body ran
};

class ChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ChoiceTest, GoesToTheOptionTheValuePicks) {
  const ChoiceCase& c = GetParam();
  ScriptGame g;
  std::vector<std::string> lines = {"!V5=" + std::to_string(c.v5)};
  lines.insert(lines.end(), c.lines.begin(), c.lines.end());
  lines.push_back("!V7=1");
  lines.push_back("\\");
  g.Add("MAIN", lines);
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), c.v6);
  EXPECT_EQ(g.V(7), 1) << "the construct was left at its end";
  EXPECT_EQ(g.S(801), 0);
}

const std::vector<std::string> Construct(const std::string& head) {
  return {head, "{", "<one", "!V6=1", "<two", "!V6=2", "<three", "!V6=3", "}"};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChoiceTest,
    ::testing::Values(
        ChoiceCase{"SelectPresetSecond", Construct("@SELECT V5"), 2, 2},
        ChoiceCase{"CjmpCountsFromZero", Construct("@CJMP V5"), 0, 1},
        ChoiceCase{"CjmpLast", Construct("@CJMP V5"), 2, 3},
        ChoiceCase{"CjmpOutOfRangeLeaves", Construct("@CJMP V5"), 7, 0},
        ChoiceCase{
            "SwitchFirstTrue",
            {"@SWITCH", "{", "<(V5=1)one", "!V6=1", "<(V5=0)two", "!V6=2", "<three", "!V6=3", "}"},
            0,
            2},
        ChoiceCase{"SwitchNoneTrue", {"@SWITCH", "{", "<(V5=1)one", "!V6=1", "}"}, 0, 0},
        ChoiceCase{"BreakLeavesTheBody",
                   {"@CJMP V5", "{", "<one", "!V6=1", "@BREAK", "!V6=9", "<two", "!V6=2", "}"},
                   0,
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InterpreterChoice, SelectWithoutAnswerHandsTheListToTheChoiceMenu) {
  ChoiceGame g;
  g.Add("MAIN", {"@SELECT V5", "{", "<one", "!V6=1", "<(V1=1)hidden", "!V6=2", "<CANCEL", "!V6=3",
                 "<two", "!V6=4", "}", "\\"});
  g.Start();
  g.RunToChoice();
  ASSERT_EQ(g.e->game.gameMode, kModeChoice);
  const ChoiceList& list = g.e->interp.choices[0];
  ASSERT_EQ(list.options.size(), 4u);
  EXPECT_EQ(list.listed, 2) << "the disabled option and CANCEL are not listed";
  EXPECT_EQ(list.options[3].text, "two");
  EXPECT_FALSE(list.options[1].enabled);
  EXPECT_EQ(list.cancelPos, static_cast<int32_t>(list.options[2].body));
  // The menu shows the listed options with their bodies and keeps the cancel target.
  const ChoiceState& menu = g.e->choice;
  EXPECT_EQ(menu.kind, ChoiceKind::kSelect);
  ASSERT_EQ(menu.options.size(), 2u);
  EXPECT_EQ(menu.options[0].body, list.options[0].body);
  EXPECT_EQ(menu.options[1].body, list.options[3].body);
  EXPECT_EQ(menu.cancelPos, list.cancelPos);
  // The player picks "two", the second of the two 500 x 40 buttons (tops 180 and 240).
  g.Click(100, 250);
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(6), 4);
  EXPECT_EQ(g.S(801), 0);
}

TEST(InterpreterChoice, SelectWithNothingToChooseIsCarriedOutAndLeft) {
  ChoiceGame g;
  g.Add("MAIN", {"@SELECT V5", "{", "<(V1=1)one", "!V6=1", "}", "!V7=1", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
  EXPECT_EQ(g.e->choice.kind, ChoiceKind::kNone);
  EXPECT_EQ(g.V(6), 0);
  EXPECT_EQ(g.V(7), 1);
  EXPECT_EQ(FormatUnimplemented(g.e->unimplemented), "") << "the choice menu carries SELECT out";
}

TEST(InterpreterTiming, SleepPausesForItsMillisecondsInFrames) {
  ScriptGame g;
  g.Add("MAIN", {"@SLEEP 100", "!V1=1", "\\"});
  g.Start();
  g.Frames(8);  // the SLEEP frame, then 100 ms counted down 16 ms a frame
  EXPECT_EQ(g.V(1), 0);
  g.Frame();
  EXPECT_EQ(g.V(1), 1);
}

TEST(InterpreterTiming, OneRecordPerFrameModeRunsExactlyOneRecord) {
  ScriptGame g;
  g.Add("MAIN", {"!S10=1", "!V1=V1+1", "!V1=V1+1", "!V1=V1+1", "\\"});
  g.Start();
  std::vector<int> seen;
  for (int i = 0; i < 4; ++i) {
    g.Frame();
    seen.push_back(g.V(1));
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST(InterpreterTiming, AScriptThatNeverYieldsStopsAtTheBudget) {
  ScriptGame g;
  g.Add("MAIN", {"@LOOP V1=0", "{", "!V2=V2+1", "}"});
  g.Start();
  g.clock.msPerRead = 1;
  g.Frame();
  const int first = g.V(2);
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 13) << "about one loop pass per millisecond read, 12 ms at most";
  g.Frame();
  EXPECT_GT(g.V(2), first) << "the next frame carries on";
  EXPECT_EQ(g.e->game.gameMode, kModeScript);
}

TEST(Interpreter, SeekToLineLandsOnTheFirstRecordAtOrAfterTheLine) {
  ScriptGame g;
  // The recompiled script: line 0 now makes two records, so every later position moved.
  g.Add("MAIN", {"@IF V9=1 !V8=1", "!V2=1", "", "!V4=1", "\\"});
  g.Start();
  SeekToLine(*g.e, 2);
  g.RunUntilIdle();
  EXPECT_EQ(g.V(2), 0);
  EXPECT_EQ(g.V(4), 1);
  SeekToLine(*g.e, 99);
  g.e->game.waitKind = 0;
  g.Frame();
  EXPECT_EQ(g.e->game.gameMode, kModeStopped) << "past the end there is nothing to run";
}

TEST(InterpreterReadFlags, TextLinesSetTheirFlagFromTheContainerBase) {
  ScriptGame g;
  g.Add("MAIN", {"!V1=1", "Hello"}, 1000);
  g.Start();
  g.e->game.skipMode = 1;
  g.RunUntilIdle();
  EXPECT_TRUE(TestBit(g.e->vars.readFlags, 1001));
  EXPECT_FALSE(TestBit(g.e->vars.readFlags, 1000));
  EXPECT_EQ(g.S(809), 0);
  EXPECT_EQ(g.e->game.skipMode, 0) << "an unread line stops skipping";
  ASSERT_TRUE(LoadScript(*g.e, "MAIN", false));
  g.RunUntilIdle();
  EXPECT_EQ(g.S(809), 1);
  // Both runs showed the line; nothing cleared the page in between.
  EXPECT_EQ(g.e->message.pageLines, (std::vector<std::string>{"Hello", "Hello"}));
}

// Lines 1 and 3 read, line 2 not, with skipping switched on before line 1: SkipMode 0 stops at
// the unread line for good, 1 pauses there and goes on at the next read line, 2 skips it all.
TEST(InterpreterReadFlags, SkipModeDecidesWhatAnUnreadLineDoesToSkipping) {
  const struct {
    int skipMode;
    std::vector<int> skipping;  // skipMode after each line
  } cases[] = {{0, {1, 0, 0}}, {1, {1, 0, 1}}, {2, {1, 1, 1}}};
  for (const auto& c : cases) {
    ScriptGame g;
    g.Add("MAIN", {"\\"});
    g.Start();
    g.e->vars.settings[kSlotSkipMode] = c.skipMode;
    ScriptSlot slot;
    slot.readFlagBase = 100;
    SetBit(g.e->vars.readFlags, 101, true);
    SetBit(g.e->vars.readFlags, 103, true);
    SetSkipping(*g.e, true, false);
    std::vector<int> seen;
    for (int line = 1; line <= 3; ++line) {
      slot.currentLine = line;
      MarkLineRead(*g.e, slot);
      seen.push_back(g.e->game.skipMode);
      EXPECT_EQ(g.S(kCellSkipping), g.e->game.skipMode);
    }
    EXPECT_EQ(seen, c.skipping) << "SkipMode " << c.skipMode;
  }
  // A click while paused is the player's stop: the next read line does not skip.
  ScriptGame g;
  g.Add("MAIN", {"\\"});
  g.Start();
  g.e->vars.settings[kSlotSkipMode] = 1;
  ScriptSlot slot;
  slot.readFlagBase = 100;
  SetBit(g.e->vars.readFlags, 102, true);
  SetSkipping(*g.e, true, false);
  slot.currentLine = 1;
  MarkLineRead(*g.e, slot);
  SetSkipping(*g.e, false, false);
  slot.currentLine = 2;
  MarkLineRead(*g.e, slot);
  EXPECT_EQ(g.e->game.skipMode, 0);
}

TEST(InterpreterReadFlags, ANegativeBaseCountsEveryLineAsRead) {
  ScriptGame g;
  g.Add("MAIN", {"Hello"}, -1);
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.S(809), 1);
  for (uint8_t byte : g.e->vars.readFlags) ASSERT_EQ(byte, 0);
}

TEST(InterpreterCommands, GameInitClearsThePlaythroughAndKeepsGlobalBanks) {
  ScriptGame g;
  g.Add("MAIN", {"!V1=5", "!F3=1", "!E3=1", "!G5=7", "!S100=9", "!D1=4", "@GAMEINIT", "\\"});
  g.Start();
  g.e->vars.b[5] = 1;
  g.e->vars.b[25000] = 2;
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 0);
  EXPECT_FALSE(TestBit(g.e->vars.f, 3));
  EXPECT_EQ(g.S(100), 0);
  EXPECT_EQ(g.e->vars.d[1], 0);
  EXPECT_EQ(g.e->vars.b[5], 0);
  EXPECT_EQ(g.e->vars.b[25000], 2);
  EXPECT_TRUE(TestBit(g.e->vars.e, 3));
  EXPECT_EQ(g.e->vars.settings[5], 7);
}

TEST(InterpreterCommands, LayoutAndObjectCellArithmetic) {
  ScriptGame g;
  g.Add("MAIN", {"!S59=77", "@SET_SPR Y,10,,30", "@SET_SPR X,1,2", "@SET_SPR A,5",
                 "@BRING FAST,4,8", "!V1=2", "!V2=40", "!V3=50", "@OBJ V1,V2,V3",
                 "@TRANS_SPR 3,128", "@ZOOM_SPR 2,150,0", "\\"});
  g.Start();
  g.RunUntilIdle();
  EXPECT_EQ(g.S(58), 10);
  EXPECT_EQ(g.S(59), 77) << "an empty field leaves its cell";
  EXPECT_EQ(g.S(60), 30);
  EXPECT_EQ(g.S(71), 1);
  EXPECT_EQ(g.S(72), 2);
  EXPECT_EQ(g.S(170), 5);
  EXPECT_EQ(g.e->sprites.bringMode, 0);
  EXPECT_EQ(g.S(52), 2);
  EXPECT_EQ(g.e->sprites.zoom[0], 200) << "BRING's 512 is twice the size";
  EXPECT_EQ(g.e->sprites.zoom[1], 300);
  EXPECT_EQ(g.S(217), 40);
  EXPECT_EQ(g.S(218), 50);
  EXPECT_EQ(g.e->sprites.alpha[3], 128);
  EXPECT_EQ(g.e->sprites.zoom[2], 150);
}

TEST(InterpreterCommands, ShakeStateAndItsWait) {
  for (int skipping : {0, 1}) {
    ScriptGame g;
    g.Add("MAIN", {"@SHAKE 0,0,0", "!V1=1", "\\"});
    g.Start();
    g.e->game.skipMode = skipping;
    g.Frame();
    EXPECT_EQ(g.e->effects.shake.kind, 1);
    EXPECT_EQ(g.e->effects.shake.amplitude, 10);
    EXPECT_EQ(g.e->effects.shake.steps, skipping ? 4 : 8);
    EXPECT_EQ(g.e->game.effectBusy, 1);
    EXPECT_EQ(g.V(1), 0) << "the script waits for the shake";
  }
}

// Every sound level up, so sounds play once InitSound has run.
void TurnSoundUp(ScriptGame& g) {
  for (int i = 0; i < 5; ++i) g.e->vars.settings[kSlotVolumeLevel + i] = 255;
}

// A short effect in "vq_se" (WAV data under an .ogg name: the platform decodes by content).
void AddEffect(ScriptGame& g, const std::string& name) {
  std::filesystem::create_directories(g.e->gameDir / "vq_se");
  const auto bytes = EncodeWav(Sine(441, 0.3, 8000));
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(g.e->gameDir / "vq_se" / (name + ".ogg"), bytes.data(),
                                  bytes.size(), error));
}

TEST(InterpreterCommands, SyncEventsRunInTimeOrderNewestFirstOnTies) {
  ScriptGame g;
  TurnSoundUp(g);
  AddEffect(g, "M1");
  g.Add("_OBJECT", {"#RULE_ETC", ":JOY", "P1,W50"});
  g.Add("MAIN", {"@SPR ANNE,BOB,0", "@CV V001", "@SYNC 500,B,SF00,3", "@SYNC 200,S,M1",
                 "@SYNC 500,T,ANNA,1,2", "@SYNC 0,B,X", "@SYNC 250,M,JOY,1", "@SLEEP 1000", "\\"});
  g.Start();
  InitSound(*g.e);
  const GraphicsState& gr = g.e->graphics;
  g.Frames(10);  // 144 ms after the voice started
  EXPECT_EQ(g.e->interp.syncEvents.size(), 4u) << "SYNC with time 0 adds nothing";
  EXPECT_EQ(g.e->sound.multiName[0], "");
  EXPECT_EQ(gr.layoutNames[1], "BOB");
  EXPECT_EQ(gr.background.name, "");
  g.Frames(10);  // 304 ms: the multi sound at 200, the emotion at 250
  EXPECT_EQ(g.e->sound.multiName[0], "M1");
  EXPECT_NE(g.e->sound.multiHandle[0], kNoHandle);
  EXPECT_EQ(g.e->symbols.slots[1].current, "JOY");
  EXPECT_EQ(g.e->symbols.slots[1].state, 1);
  EXPECT_EQ(gr.layoutNames[1], "BOB");
  EXPECT_EQ(gr.background.name, "");
  g.Frames(20);  // 624 ms: the characters and the background at 500
  EXPECT_EQ(gr.characterCount, 2);
  EXPECT_EQ(gr.layoutNames[0], "ANNE");
  EXPECT_EQ(gr.layoutNames[1], "ANNA");
  EXPECT_EQ(gr.background.name, "SF00");
  // Of the two events at 500 the later SYNC ran first: the background's transition (3) replaced
  // the characters' (2), and runs still.
  EXPECT_EQ(g.e->effects.transition.effect, 3);
}

// An event added after others have run, with an earlier time, runs once and runs nothing twice.
TEST(InterpreterCommands, ALateSyncEventRunsOnceAndRepeatsNothing) {
  ScriptGame g;
  TurnSoundUp(g);
  g.Add("MAIN",
        {"@CV V001", "@SYNC 100,B,SF00,0", "@SLEEP 300", "@SYNC 50,B,S0F0,0", "@SLEEP 300", "\\"});
  g.Start();
  InitSound(*g.e);
  g.Frames(25);  // the first event ran; the second was added past its time
  EXPECT_EQ(g.e->graphics.background.name, "S0F0");
  g.Frames(25);
  EXPECT_EQ(g.e->graphics.background.name, "S0F0");
  EXPECT_EQ(g.e->interp.nextSyncEvent, 2u);
}

// MEMCLR, TITLE and JMP release what nothing plays or shows any more, and are all built: none
// is counted as unimplemented.
TEST(InterpreterCommands, DisplayResetsFreeFinishedSoundsAndAreBuilt) {
  ScriptGame g;
  TurnSoundUp(g);
  AddEffect(g, "M1");
  AddEffect(g, "M2");
  g.Add("MAIN", {"@MULTI M1", "@MULTI M2", "@SLEEP 100", "@MEMCLR", "@TITLE T", "@JMP NEXT"});
  g.Add("NEXT", {"!V1=1", "\\"});
  g.Start();
  InitSound(*g.e);
  g.Frame();
  SoundState& s = g.e->sound;
  ASSERT_NE(s.multiHandle[0], kNoHandle);
  ASSERT_NE(s.multiHandle[1], kNoHandle);
  StopSoundHandle(g.e->platform, s.multiHandle[0]);  // M1 has finished
  g.RunUntilIdle();
  EXPECT_EQ(g.V(1), 1);
  EXPECT_EQ(s.multiHandle[0], kNoHandle);
  EXPECT_EQ(s.multiName[0], "");
  EXPECT_NE(s.multiHandle[1], kNoHandle);  // still playing
  EXPECT_EQ(s.multiName[1], "M2");
  EXPECT_EQ(FormatUnimplemented(g.e->unimplemented), "");
}

TEST(InterpreterCommands, TitleHooksAndMissingFilesAreNotCountedAsUnimplemented) {
  ScriptGame g;
  g.Add("MAIN", {"@BG A", "@SE X", "@SAVECTRL 2", "@DICT 3", "@SPECIAL 2", "@EXITGAME", "\\"});
  TurnSoundUp(g);
  g.Start();
  InitSound(*g.e);
  g.RunUntilIdle();
  // DICT and SPECIAL are title hooks with nothing behind them: read and passed; EXITGAME's quit
  // dialog holds the script.
  EXPECT_EQ(FormatUnimplemented(g.e->unimplemented), "");
  EXPECT_EQ(g.e->game.confirmOpen, 2);
  // BG and SE are carried out: their missing files are reported instead.
  EXPECT_TRUE(g.Reported("GRA:A "));
  EXPECT_TRUE(g.Reported("SE: X "));
  EXPECT_EQ(g.S(0), 2);
  EXPECT_EQ(g.e->game.menuReady, 1);
}

struct BrokenCase {
  const char* name;
  std::vector<uint8_t> code;
  const char* report;
  int mode;  // game mode afterwards
};

class BrokenScriptTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenScriptTest, ReportsAndNeverReadsOutsideTheCode) {
  const BrokenCase& c = GetParam();
  ScriptGame g;
  g.AddRaw("MAIN", c.code, {"A"});
  g.Start();
  g.Frames(3);
  if (*c.report) {
    EXPECT_TRUE(g.Reported(c.report));
  }
  EXPECT_EQ(g.e->game.gameMode, c.mode);
  EXPECT_EQ(g.e->interp.slots[0].name, "MAIN");
}

// Records: u16 line, u8 body length, opcode, arguments. A click wait (4) ends the good ones.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenScriptTest,
    ::testing::Values(
        BrokenCase{"LengthPastTheEnd", {0, 0, 40, 6, 0}, "no record at position 0", kModeStopped},
        BrokenCase{"ZeroLength", {0, 0, 0, 6, 0}, "no record", kModeStopped},
        BrokenCase{
            "ArgumentsCutShort", {0, 0, 1, 16, 0, 0, 2, 4, 0}, "BG: record too short", kModeScript},
        BrokenCase{
            "UnknownOpcode", {0, 0, 1, 200, 0, 0, 1, 4, 0}, "unknown opcode 200", kModeScript},
        BrokenCase{"CloseAtLevelZero",
                   {0, 0, 4, 9, 0, 0, 0, 0, 0, 1, 4, 0},
                   "\x83\x75\x83\x8D\x83\x62\x83\x4E",
                   kModeStopped},
        BrokenCase{
            "StringIndexPastTheTable", {0, 0, 4, 16, 1, 9, 0, 0, 0, 1, 4, 0}, "", kModeScript},
        BrokenCase{
            "SkippedBlockEndOutsideTheCode",
            {0, 0, 7, 29, 235, 1, 245, 235, 0, 255, 0, 0, 4, 8, 1, 0xFF, 0xFF, 0, 0, 1, 4, 0},
            "no record at position 65535",
            kModeStopped}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vesk::test
