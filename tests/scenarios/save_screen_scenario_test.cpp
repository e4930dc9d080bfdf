// Whole-engine runs of the save and load screen on a 640 x 480 game built by our tools: the
// screen is opened by the script's LOAD 0 and driven by clicks. Slots 2 x 2 a page, 3 pages:
// slot i of a page at (40 + 220 * column, 100 + 80 * row), 200 x 60; tabs of 40 x 30 from
// (40, 40) every 50 pixels; the buttons along y 400-430. The dialog's yes sits at (200, 274).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "saves/save_format.h"
#include "scene_game.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

constexpr uint32_t kSaveScreenColour = 0xFF102040u, kSaveHighlight = 0xFFC0A000u;
constexpr uint32_t kLoadScreenColour = 0xFF104020u, kLoadHighlight = 0xFFA0C000u;

// Centres of what the tests click.
constexpr const char* kSlot[] = {"140 130", "360 130", "140 210", "360 210"};
constexpr const char* kPrevious = "60 415";
constexpr const char* kNext = "110 415";
constexpr const char* kSaveMode = "190 415";
constexpr const char* kCopy = "350 415";
constexpr const char* kMove = "420 415";
constexpr const char* kDelete = "490 415";
constexpr const char* kYes = "240 289";

void AddLayout(SceneGame& g) {
  for (const char* line : {"saveScreen.thumbnailWidth = 16",
                           "saveScreen.thumbnailHeight = 12",
                           "saveScreen.thumbnailX = 520",
                           "saveScreen.thumbnailY = 100",
                           "saveScreen.slotsPerRow = 2",
                           "saveScreen.rowsPerPage = 2",
                           "saveScreen.pages = 3",
                           "saveScreen.slotWidth = 200",
                           "saveScreen.slotHeight = 60",
                           "saveScreen.firstSlotX = 40",
                           "saveScreen.firstSlotY = 100",
                           "saveScreen.slotStepX = 220",
                           "saveScreen.slotStepY = 80",
                           "saveScreen.date = 4, 4",
                           "saveScreen.time = 100, 4",
                           "saveScreen.text = 4, 24",
                           "saveScreen.textLineLength = 20",
                           "saveScreen.textLineStep = 16",
                           "saveScreen.latestMarker = 184, 4",
                           "saveScreen.tabWidth = 40",
                           "saveScreen.tabHeight = 30",
                           "saveScreen.firstTabX = 40",
                           "saveScreen.firstTabY = 40",
                           "saveScreen.tabStepX = 50",
                           "saveScreen.previousPageButton = 40, 400, 80, 430",
                           "saveScreen.nextPageButton = 90, 400, 130, 430",
                           "saveScreen.saveModeButton = 160, 400, 220, 430",
                           "saveScreen.loadModeButton = 230, 400, 290, 430",
                           "saveScreen.copyButton = 320, 400, 380, 430",
                           "saveScreen.moveButton = 390, 400, 450, 430",
                           "saveScreen.deleteButton = 460, 400, 520, 430",
                           "saveScreen.closeButton = 540, 400, 600, 430"}) {
    g.ConfigLine(line);
  }
}

void Solid(SceneGame& g, const std::string& name, int w, int h, uint32_t argb) {
  g.Picture(name, w, h, [argb](int, int) { return argb; });
}

void AddPictures(SceneGame& g) {
  Solid(g, "SYS_SV1", 640, 480, kSaveScreenColour);
  Solid(g, "SYS_SV2", 640, 480, kSaveHighlight);
  Solid(g, "SYS_SV_ON", 640, 480, 0xFF40C0FFu);
  Solid(g, "SYS_LD1", 640, 480, kLoadScreenColour);
  Solid(g, "SYS_LD2", 640, 480, kLoadHighlight);
  Solid(g, "SYS_SV3", 200, 60, 0xFF303030u);
  Solid(g, "SYS_SV4", 200, 60, 0xFF606060u);
  Solid(g, "SYS_SV_LATEST", 12, 12, 0xFFFF00FFu);
  Solid(g, "SYS_PANEL", 320, 160, 0xFF203060u);
  Solid(g, "SYS_PANEL_Y1", 80, 30, 0xFFC00000u);
  Solid(g, "SYS_PANEL_Y2", 80, 30, 0xFFFF4040u);
  Solid(g, "SYS_PANEL_N1", 80, 30, 0xFF0000C0u);
  Solid(g, "SYS_PANEL_N2", 80, 30, 0xFF4040C0u);
  Solid(g, "SYS_PANEL_O1", 80, 30, 0xFF00C000u);
  Solid(g, "SYS_PANEL_O2", 80, 30, 0xFF40C040u);
}

// `v1` is the value the story holds when the screen opens; a save keeps it.
std::string Story(int v1) {
  return "@TITLEMODE 0\n@BG S468,0\n!V1=" + std::to_string(v1) +
         "\n@LOAD 0\n!V2=V2+1\n@SLEEP 30000\n";
}

std::vector<uint8_t> ReadFile(const fs::path& file) {
  std::vector<uint8_t> bytes;
  ReadWholeFile(file, bytes);
  return bytes;
}

class SaveScreenScenario : public ::testing::Test {
 protected:
  SaveScreenScenario() : g(640, 480) {
    AddLayout(g);
    AddPictures(g);
    g.Source("_START", Story(5));
    g.Build();
    fs::create_directories(g.game() / "save");
  }

  fs::path Slot(int slot) const { return g.game() / "save" / SlotFileName(slot); }

  // A slot file of this game's size holding `label` and a thumbnail of one colour (0xRRGGBB).
  void FakeSlot(int slot, const std::string& label, uint32_t thumbnail) {
    std::vector<uint8_t> bytes(SlotFileSize(16, 12), 0);
    std::copy(label.begin(), label.end(), bytes.begin() + 2);
    for (size_t i = kHeaderBlockSize; i < kHeaderBlockSize + 16 * 12 * 4; i += 4) {
      bytes[i] = uint8_t(thumbnail);
      bytes[i + 1] = uint8_t(thumbnail >> 8);
      bytes[i + 2] = uint8_t(thumbnail >> 16);
    }
    std::ofstream(Slot(slot), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  std::string LabelOf(int slot) {
    const std::vector<uint8_t> bytes = ReadFile(Slot(slot));
    return bytes.size() > 2 ? std::string(reinterpret_cast<const char*>(bytes.data() + 2)) : "";
  }

  void SetLatestSave(int slot) {
    fs::create_directories(g.dir() / "config" / "vesk");
    std::ofstream(g.dir() / "config" / "vesk" / "registry.ini")
        << "[Software\\scn\\scenes]\nLATEST_SAVE=" << slot << "\n";
  }
  std::string Registry() const {
    std::ifstream in(g.dir() / "config" / "vesk" / "registry.ini");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  RunResult Run(int frames, const std::string& input, const std::string& extra = "") {
    std::ofstream(g.dir() / "input.txt") << input;
    return g.Play(frames, "--input '" + (g.dir() / "input.txt").string() + "' " + extra);
  }

  SceneGame g;
};

// A click: the pointer moves there on `frame` and the left button clicks on the next frame.
std::string Click(int frame, const char* at) {
  return std::to_string(frame) + " move " + at + "\n" + std::to_string(frame + 1) + " click left\n";
}

// Saved into the empty first slot with a click; a fresh process of a game whose story now holds
// another value loads it back from the load screen and has the saved value again.
TEST_F(SaveScreenScenario, ASaveMadeByClickingLoadsBackInAFreshProcess) {
  RunResult saved =
      Run(60, Click(20, kSaveMode) + Click(30, kSlot[0]) + "40 click right\n", "--dump-vars V1-V2");
  ASSERT_EQ(saved.status, 0) << saved.output;
  EXPECT_NE(saved.output.find("V1=5\nV2=1\n"), std::string::npos) << saved.output;
  ASSERT_EQ(ReadFile(Slot(1)).size(), SlotFileSize(16, 12));
  SaveHeader header;
  std::string error;
  ASSERT_TRUE(ParseHeaderBlock(ReadFile(Slot(1)), header, error)) << error;
  EXPECT_EQ(header.background, "S468");
  EXPECT_NE(Registry().find("LATEST_SAVE=1"), std::string::npos) << Registry();

  g.Source("_START", Story(9));
  g.Build();
  RunResult loaded = Run(80, Click(20, kSlot[0]) + Click(30, kYes), "--dump-vars V1-V2");
  ASSERT_EQ(loaded.status, 0) << loaded.output;
  EXPECT_NE(loaded.output.find("V1=5\n"), std::string::npos) << loaded.output;
  EXPECT_NE(g.State().find("\"name\":\"S468\""), std::string::npos) << g.State();
}

// A slot that cannot be loaded is reported in a notice over the screen, which stays open; the
// file is left as it was.
TEST_F(SaveScreenScenario, AnUnreadableSlotIsReportedAndTheScreenStaysOpen) {
  FakeSlot(1, "2026/01/02 03:04:05\nBROKEN", 0x808080);
  const std::vector<uint8_t> before = ReadFile(Slot(1));
  RunResult r = Run(60, Click(20, kSlot[0]) + Click(30, kYes), "--dump-vars V1");
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_NE(r.output.find("save 1 is not loaded"), std::string::npos) << r.output;
  EXPECT_NE(g.State().find("\"overlayScreen\":5"), std::string::npos) << g.State();
  EXPECT_TRUE(ReadFile(Slot(1)) == before);
}

// Copy into an empty slot, move onto a used slot (a swap, which carries the latest-save mark
// with its file), delete through its question; then a copy onto a used slot asks, a "no"
// keeps the target and a "yes" replaces it.
TEST_F(SaveScreenScenario, CopyMoveAndDeleteAskWhereTheyDestroyAndKeepTheLatestMark) {
  FakeSlot(1, "2026/01/02 03:04:05\nA", 0xFF0000);
  FakeSlot(2, "2026/01/02 03:04:06\nB", 0x00FF00);
  SetLatestSave(1);
  const std::string input = Click(20, kCopy) + Click(24, kSlot[0]) + Click(28, kSlot[2]) +
                            Click(34, kMove) + Click(38, kSlot[0]) + Click(42, kSlot[1]) +
                            Click(48, kDelete) + Click(52, kSlot[2]) + Click(62, kYes);
  ASSERT_EQ(Run(100, input).status, 0);
  EXPECT_EQ(LabelOf(1), "2026/01/02 03:04:06\nB");
  EXPECT_EQ(LabelOf(2), "2026/01/02 03:04:05\nA");
  EXPECT_FALSE(fs::exists(Slot(3)));
  EXPECT_NE(Registry().find("LATEST_SAVE=2"), std::string::npos) << Registry();

  const std::string copyOnto = Click(20, kCopy) + Click(24, kSlot[1]) + Click(28, kSlot[0]);
  ASSERT_EQ(Run(80, copyOnto + "40 click right\n").status, 0);
  EXPECT_EQ(LabelOf(1), "2026/01/02 03:04:06\nB") << "a no must keep the target";
  ASSERT_EQ(Run(80, copyOnto + Click(40, kYes)).status, 0);
  EXPECT_EQ(LabelOf(1), "2026/01/02 03:04:05\nA");
  EXPECT_EQ(LabelOf(2), "2026/01/02 03:04:05\nA");
}

// Previous on the first page shows the last, which is the quick-save page: a click there only
// brings the notice. Next on the last page shows the first again, where the click saves.
TEST_F(SaveScreenScenario, PagesWrapAndTheQuickSavePageRefusesSavingByHand) {
  g.ConfigLine("saveScreen.quickSavePage = 3");
  g.Build();
  const std::string input = Click(20, kSaveMode) + Click(24, kPrevious) + Click(28, kSlot[0]) +
                            "40 click right\n" + Click(50, kNext) + Click(54, kSlot[0]);
  RunResult r = Run(80, input);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(fs::exists(Slot(1)));
  EXPECT_FALSE(fs::exists(Slot(5))) << "next did not wrap from the last page to the first";
  EXPECT_FALSE(fs::exists(Slot(9))) << "the quick-save page took a save by hand";
}

// Choosing the source of a copy shows the copy button steadily; choosing its target makes it
// blink eight frames on, eight off.
TEST_F(SaveScreenScenario, TheCopyButtonIsSteadyForTheSourceAndBlinksForTheTarget) {
  FakeSlot(1, "2026/01/02 03:04:05\nA", 0xFF0000);
  std::string shots;
  for (int frame : {60, 68, 100, 108}) shots += g.ShotOption(frame, "f" + std::to_string(frame));
  const std::string input =
      Click(20, kCopy) + "40 move 600 300\n" + Click(80, kSlot[0]) + "84 move 600 300\n";
  ASSERT_EQ(Run(110, input, shots).status, 0);
  EXPECT_EQ(g.Rgb("f60", 350, 415), kLoadHighlight & 0xFFFFFF);
  EXPECT_EQ(g.Rgb("f68", 350, 415), kLoadHighlight & 0xFFFFFF);
  const uint32_t a = g.Rgb("f100", 350, 415), b = g.Rgb("f108", 350, 415);
  EXPECT_NE(a, b);
  for (uint32_t c : {a, b}) {
    EXPECT_TRUE(c == (kLoadHighlight & 0xFFFFFF) || c == (kLoadScreenColour & 0xFFFFFF)) << c;
  }
}

// A real swap ended by a crash after each of its three renames: the next opening of the screen
// undoes it after the first (the file goes back) and finishes it after the second, and no save
// is ever missing or doubled. A temporary name whose two slots both hold a save is left alone.
TEST_F(SaveScreenScenario, AnInterruptedSwapIsFinishedOrUndoneOnTheNextOpening) {
  const std::string a = "2026/01/02 03:04:05\nA", b = "2026/01/02 03:04:06\nB";
  const fs::path temporary = g.game() / "save" / "swap001to002.sav";
  struct Case {
    int crashAfterStep;
    std::string slot1, slot2;
  } cases[] = {{1, a, b}, {2, b, a}, {3, b, a}};
  const std::string swap = Click(20, kMove) + Click(24, kSlot[0]) + Click(28, kSlot[1]);
  for (const Case& c : cases) {
    FakeSlot(1, a, 0xFF0000);
    FakeSlot(2, b, 0x00FF00);
    RunResult crashed =
        Run(40, swap, "--crash-after-save-steps " + std::to_string(c.crashAfterStep));
    EXPECT_NE(crashed.status, 0) << c.crashAfterStep;
    ASSERT_EQ(Run(30, "").status, 0);
    EXPECT_EQ(LabelOf(1), c.slot1) << c.crashAfterStep;
    EXPECT_EQ(LabelOf(2), c.slot2) << c.crashAfterStep;
    EXPECT_FALSE(fs::exists(temporary)) << c.crashAfterStep;
  }
  FakeSlot(1, a, 0xFF0000);
  FakeSlot(2, b, 0x00FF00);
  FakeSlot(3, "2026/01/02 03:04:07\nC", 0x0000FF);
  fs::rename(Slot(3), temporary);
  ASSERT_EQ(Run(30, "").status, 0);
  EXPECT_EQ(LabelOf(1), a);
  EXPECT_EQ(LabelOf(2), b);
  EXPECT_TRUE(fs::exists(temporary));
}

// Filled column by column, slot 2 sits below slot 1; with the thumbnail in the slot every label
// carries its own slot's thumbnail at the thumbnail position inside it.
TEST_F(SaveScreenScenario, InColumnOrderEachLabelCarriesItsOwnThumbnail) {
  // The thumbnail's place moves from the screen into the label.
  std::ifstream in(g.dir() / "config.ini");
  std::string settings((std::istreambuf_iterator<char>(in)), {});
  settings.replace(settings.find("thumbnailX = 520"), 16, "thumbnailX = 150");
  settings.replace(settings.find("thumbnailY = 100"), 16, "thumbnailY = 40");
  std::ofstream(g.dir() / "config.ini") << settings;
  g.ConfigLine("saveScreen.fillOrder = 1");
  g.ConfigLine("saveScreen.thumbnailInSlot = 1");
  g.Build();
  FakeSlot(1, "2026/01/02 03:04:05\nA", 0xFF0000);
  FakeSlot(2, "2026/01/02 03:04:06\nB", 0x00FF00);
  FakeSlot(3, "2026/01/02 03:04:07\nC", 0x0000FF);
  ASSERT_EQ(Run(62, "40 move 600 300\n", g.ShotOption(60, "columns")).status, 0);
  EXPECT_EQ(g.Rgb("columns", 40 + 155, 100 + 45), 0xFF0000u);
  EXPECT_EQ(g.Rgb("columns", 40 + 155, 180 + 45), 0x00FF00u);
  EXPECT_EQ(g.Rgb("columns", 260 + 155, 100 + 45), 0x0000FFu);
  EXPECT_EQ(g.Rgb("columns", 520 + 5, 100 + 5), kLoadScreenColour & 0xFFFFFF)
      << "the thumbnail goes into the slots, not onto the screen";
}

// The load screen with labels (date, time and a title split over two lines), the latest-save
// marker on slot 2, the hovered slot and its thumbnail on the screen.
TEST_F(SaveScreenScenario, TheScreenWithItsLabelsMatchesItsGoldenPicture) {
  FakeSlot(1, "2026/01/02 03:04:05\nCHAPTER ONE", 0xFF8000);
  FakeSlot(2, "2026/11/12 13:14:15\nA TITLE TOO LONG FOR ONE LINE", 0x0080FF);
  FakeSlot(4, "2026/12/24 23:59:59\n", 0x00FF80);
  SetLatestSave(2);
  ASSERT_EQ(Run(62, "40 move 140 130\n", g.ShotOption(60, "screen")).status, 0);
  g.ExpectGolden("screen", "save_screen");
}

}  // namespace
}  // namespace vesk::test
