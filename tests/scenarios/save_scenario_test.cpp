// Whole-engine save runs: a small game built by our tools is saved with the quick-save key,
// loaded again in a fresh process with the quick-load key, and compared on variables, state and
// pixels; the global data file follows the flag commands; a damaged or foreign slot is refused
// while the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "saves/save_format.h"
#include "scene_game.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

// Quick saves go to page 10 of 2 x 5 slots, so the newest quick save is slot 91.
void AddSaveSettings(SceneGame& g) {
  g.ConfigLine("saveScreen.thumbnailWidth = 16");
  g.ConfigLine("saveScreen.thumbnailHeight = 12");
  g.ConfigLine("saveScreen.autoSavePage = 9");
  g.ConfigLine("saveScreen.quickSavePage = 10");
}

void AddPictures(SceneGame& g) {
  g.Picture("ROOM", 160, 120, [](int x, int y) {
    return 0xFF000030u | uint32_t(x * 255 / 159) << 16 | uint32_t(y * 2) << 8;
  });
  g.Picture("OB", 10, 10, [](int, int) { return 0xFFFFFF40u; });
  g.Picture("THM1_ROOM", 32, 24, [](int x, int y) { return 0xFF000000u | uint32_t(x * 8 + y); });
}

// `pad` changes the length of line 3's record, not the line count: a recompile with another
// pad moves every later record.
std::string Story(const std::string& pad) {
  return "@TITLEMODE 0\n"
         "@BG ROOM,0\n"
         "!V9=" +
         pad +
         "\n"
         "@OBJ_SET 0,OB,20,30,0\n"
         "@TITLE chapter\n"
         "!V1=5\n"
         "first page\n"
         "!V2=V2+1\n"
         "second page\n"
         "!V3=V3+1\n"
         "@SLEEP 30000\n";
}

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(file, bytes);
  return bytes;
}

fs::path SaveFile(const SceneGame& g, int slot) {
  return g.game() / "save" / SlotFileName(slot);
}

class SaveScenario : public ::testing::Test {
 protected:
  SaveScenario() : g(160, 120) {
    AddSaveSettings(g);
    AddPictures(g);
  }
  RunResult Run(int frames, const std::string& input, const std::string& extra = "") {
    std::ofstream(g.dir() / "input.txt") << input;
    return g.Play(frames, "--input '" + (g.dir() / "input.txt").string() + "' " + extra);
  }
  SceneGame g;
};

// Saved at the first page with the key S; a fresh process loads it with L and is back on that
// page: same variables, script position and picture; a click then goes on exactly once.
TEST_F(SaveScenario, AQuickSaveLoadsBackInAFreshProcess) {
  g.Source("_START", Story("1"));
  g.Build();
  RunResult saved = Run(60, "40 key S\n", g.ShotOption(38, "saved") + "--dump-vars V1-V3,S24");
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_NE(saved.output.find("V1=5\nV2=0\nV3=0\n"), std::string::npos) << saved.output;
  const std::vector<uint8_t> slot = ReadFile(SaveFile(g, 91));
  ASSERT_EQ(slot.size(), 100018u + 4 * 16 * 12);
  // The thumbnail comes from "thm1_" + the background, sampled at every second pixel.
  EXPECT_EQ(slot[32768 + 4 * (16 * 3 + 5) + 0], 5 * 2 * 8 + 3 * 2);
  SaveHeader header;
  std::string error;
  ASSERT_TRUE(ParseHeaderBlock(slot, header, error)) << error;
  EXPECT_EQ(header.background, "ROOM");
  EXPECT_EQ(header.objects[0], "OB");
  EXPECT_EQ(header.message, "first page");
  EXPECT_EQ(header.nameTexts[5], "CHAPTER");  // the compiler upper-cases TITLE's text
  EXPECT_EQ(header.label.substr(19), "\nCHAPTER");
  EXPECT_TRUE(GlobalChecksumHolds(ReadFile(SaveFile(g, 0))));

  RunResult loaded = Run(80, "20 key L\n", g.ShotOption(38, "loaded") + "--dump-vars V1-V3,S24");
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_NE(loaded.output.find("V1=5\nV2=0\nV3=0\nS24=0\n"), std::string::npos) << loaded.output;
  EXPECT_TRUE(g.Pixels("saved") == g.Pixels("loaded")) << "the loaded scene looks different";
  const std::string state = g.State();
  EXPECT_NE(state.find("\"name\":\"OB\""), std::string::npos) << state;

  RunResult onwards = Run(80, "20 key L\n40 click left\n", "--dump-vars V1-V3");
  ASSERT_EQ(onwards.status, 0) << onwards.output;
  EXPECT_NE(onwards.output.find("V1=5\nV2=1\nV3=0\n"), std::string::npos) << onwards.output;
}

// After a recompile that moved the records but kept the lines, a load resumes on the saved line.
TEST_F(SaveScenario, ALoadAfterARecompileResumesOnTheSavedLine) {
  g.Source("_START", Story("1"));
  g.Build();
  ASSERT_EQ(Run(60, "40 key S\n").status, 0);
  g.Source("_START", Story("1+2+3+4+5+6+7+8+9+10+11+12"));
  g.Build();
  RunResult r = Run(80, "20 key L\n40 click left\n", "--dump-vars V1-V3,V9");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V1=5\nV2=1\nV3=0\n"), std::string::npos) << r.output;
}

// A slot of another thumbnail size, or with a broken header, is not loaded: the file stays, and
// the running game goes on where it was.
TEST_F(SaveScenario, AForeignOrDamagedSlotIsRefusedAndTheGameGoesOn) {
  g.Source("_START", Story("1"));
  g.Build();
  ASSERT_EQ(Run(60, "40 key S\n").status, 0);
  std::vector<uint8_t> slot = ReadFile(SaveFile(g, 91));
  for (const bool shorter : {true, false}) {
    std::vector<uint8_t> bad = slot;
    if (shorter) {
      bad.resize(bad.size() - 4 * 16);  // one thumbnail row less: another thumbnail size
    } else {
      std::fill(bad.begin() + 2, bad.begin() + 32768, 'x');  // no text ends in the block
    }
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(SaveFile(g, 91), bad.data(), bad.size(), error));
    // The notice that the save cannot be read is closed with the right button.
    RunResult r = Run(80, "20 key L\n30 click right\n40 click left\n", "--dump-vars V1-V3");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("save 91 is not loaded"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("V1=5\nV2=1\nV3=0\n"), std::string::npos) << r.output;
    EXPECT_TRUE(ReadFile(SaveFile(g, 91)) == bad);
  }
}

// FLAGSET on E writes the global data at once; clearing a flag replaces the file's bit instead
// of merging it back.
TEST_F(SaveScenario, FlagCommandsWriteTheGlobalDataAndClearedFlagsStayCleared) {
  g.Source("_START", "@FLAGSET E,3,5,1\n@FLAGSET E,4,4,0\n@SLEEP 30000\n");
  g.Build();
  ASSERT_EQ(Run(10, "").status, 0);
  std::vector<uint8_t> global = ReadFile(SaveFile(g, 0));
  ASSERT_TRUE(GlobalChecksumHolds(global));
  EXPECT_EQ(global[68100], 0x28);
  RunResult again = Run(10, "", "--dump-vars E3-E5");
  EXPECT_NE(again.output.find("E3=1\nE4=0\nE5=1\n"), std::string::npos) << again.output;
}

// A damaged global file is kept as save00.sav.bad, and the marks start from zero.
TEST_F(SaveScenario, ADamagedGlobalFileIsKeptBesideAndMarksStartFromZero) {
  g.Source("_START", "@FLAGSET E,3,3,1\n@SLEEP 30000\n");
  g.Build();
  ASSERT_EQ(Run(10, "").status, 0);
  g.Source("_START", "@SLEEP 30000\n");
  g.Build();
  std::vector<uint8_t> global = ReadFile(SaveFile(g, 0));
  global[5] ^= 0xFF;
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(SaveFile(g, 0), global.data(), global.size(), error));
  RunResult r = Run(10, "", "--dump-vars E3");
  EXPECT_NE(r.output.find("E3=0\n"), std::string::npos) << r.output;
  EXPECT_TRUE(ReadFile(g.game() / "save" / "save00.sav.bad") == global);
  EXPECT_TRUE(GlobalChecksumHolds(ReadFile(SaveFile(g, 0))));
}

int16_t SavedV(const std::vector<uint8_t>& slot, int cell) {
  const size_t at = 32768 + 4 * 16 * 12 + 2 * size_t(cell);
  return at + 1 < slot.size() ? int16_t(slot[at] | slot[at + 1] << 8) : -1;
}

// Eleven quick saves fill the page's ten slots, newest first, and drop the oldest; rotating
// saves leave "LATEST_SAVE" alone.
TEST_F(SaveScenario, TheEleventhQuickSaveDropsTheOldest) {
  g.Source("_START", "@TITLEMODE 0\n:TICK\n!V5=V5+1\n@SLEEP 16\n@GO TICK\n");
  g.Build();
  // The value the first quick save holds; runs are frame-exact, so the long run's first save
  // holds it too.
  ASSERT_EQ(Run(20, "10 key S\n").status, 0);
  const int first = SavedV(ReadFile(SaveFile(g, 91)), 5);
  fs::remove_all(g.game() / "save");
  std::string input;
  // Each save's notice fades out in about 32 frames; keys wait until it has gone.
  for (int k = 1; k <= 11; ++k) input += std::to_string(40 * k) + " key S\n";
  ASSERT_EQ(Run(480, input).status, 0);
  int previous = 0x7FFF;
  for (int slot = 91; slot <= 100; ++slot) {
    const std::vector<uint8_t> bytes = ReadFile(SaveFile(g, slot));
    ASSERT_EQ(bytes.size(), SlotFileSize(16, 12)) << slot;
    EXPECT_LT(SavedV(bytes, 5), previous) << "slot " << slot << " is not older than the one before";
    previous = SavedV(bytes, 5);
  }
  EXPECT_GT(previous, first) << "the first quick save should have been dropped";
  EXPECT_FALSE(fs::exists(SaveFile(g, 101)));
  const std::vector<uint8_t> registry = ReadFile(g.dir() / "config" / "vesk" / "registry.ini");
  EXPECT_EQ(std::string(registry.begin(), registry.end()).find("LATEST_SAVE"), std::string::npos);
}

// Showing a choice saves automatically into the auto-save page; loading that save shows the
// choice again without a second automatic save.
TEST_F(SaveScenario, AChoiceIsSavedAutomaticallyAndLoadsBackToTheChoice) {
  g.Source("_START", "@TITLEMODE 0\n@JMP CHOOSE\n");
  g.Source("CHOOSE",
           "!V1=3\n@SELECT\n{\n\t<First\n\t!V2=1\n\t<Second\n\t!V2=2\n}\n"
           "@SLEEP 30000\n");
  g.Build();
  ASSERT_EQ(Run(30, "").status, 0);
  const std::vector<uint8_t> slot = ReadFile(SaveFile(g, 81));
  ASSERT_EQ(slot.size(), SlotFileSize(16, 12));
  EXPECT_EQ(SavedV(slot, 1), 3);
  fs::remove(SaveFile(g, 0));
  g.Source("_START", "@TITLEMODE 0\n@LOAD 81\n@SLEEP 30000\n");
  g.Build();
  RunResult r = Run(40, "", "--dump-vars V1-V2");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("V1=3\nV2=0\n"), std::string::npos) << r.output;
  EXPECT_NE(g.State().find("\"gameMode\":2"), std::string::npos) << g.State();
  EXPECT_FALSE(fs::exists(SaveFile(g, 82)));
}

// A game folder that ships "save" as a link into the player's own files gets nothing written
// there: not the quick save, not the global data written at exit.
TEST_F(SaveScenario, ASaveFolderLinkedOutOfTheGameIsRefused) {
  g.Source("_START", Story("1"));
  g.Build();
  const fs::path outside = g.dir() / "players-files";
  fs::create_directories(outside);
  fs::remove_all(g.game() / "save");
  fs::create_directory_symlink(outside, g.game() / "save");
  RunResult r = Run(60, "40 key S\n", "--dump-vars V1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("is a link leading out of the game folder: saving is off"),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("V1=5"), std::string::npos) << "the game goes on\n" << r.output;
  EXPECT_TRUE(fs::is_empty(outside));
  EXPECT_FALSE(fs::exists(g.game() / "save00.sav"));
}

}  // namespace
}  // namespace vesk::test
