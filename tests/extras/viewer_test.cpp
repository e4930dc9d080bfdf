// The extras viewer over a "_VIEW" built in the test: the definition's reading, slot states and
// counts, the hover order and captions, set wrapping, locked tracks, and the gallery's
// full-screen walk over its seen pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extras/viewer.h"
#include "extras/viewer_internal.h"
#include "graphics/graphics_fixture.h"
#include "platform/sjis.h"
#include "startup/gallery_list.h"
#include "startup/view_definition.h"

namespace vesk {
namespace {

// The parser reads Shift-JIS, so each UTF-8 line, with its marks and captions, is converted first.
std::vector<std::string> Sjis(const std::vector<std::string>& utf8) {
  std::vector<std::string> out;
  for (const std::string& line : utf8) out.push_back(Utf8ToSjis(line));
  return out;
}

// Page 1: a gallery of two sets (thumbnail first); page 2: two recollections; page 3: a music
// room of three tracks. Slots are 50 x 40 at (10 + 60 (k - 1), 10); slot 50 at (500, 400).
const std::vector<std::string> kView = {
    "#RULE_VIEWER",
    ":VIEW_0",
    "{",
    "M1:0,450,40,480",
    "M2:50,450,90,480",
    "TRACKS:0,0,T1,T2,T3",
    "TR_LIMITED:2,5",
    "TR_NEXT:600,0,640,20",
    "}",
    ":VIEW_1",
    "{",
    "TYPE:0",
    "GRA:PAGE,PAGESEL",
    "SET:2",
    "THM_SIZE:50,40",
    "1:10,10",
    "2:70,10",
    "3:130,10",
    "50:500,400",
    "NEXT:600,100,640,120",
    "PREV:600,130,640,150",
    "}",
    "{",
    "1:TH1,A1,a2↑,A3◎",
    "2:TH2,B1",
    "3:TH3,C1,C2",
    "50:TH50,Z1",
    "}",
    "{",
    "1:TH4,D1",
    "}",
    ":VIEW_2",
    "{",
    "TYPE:1",
    "SET:1",
    "THM_SIZE:50,40",
    "1:10,10",
    "2:70,10",
    "}",
    "{",
    "1:7,REPLAY.SCENE,最初の場面,TH",
    "2:8,REPLAY,二番目,TH",
    "}",
    ":VIEW_3",
    "{",
    "TYPE:3",
    "GRA:ROOM,ROOMSEL",
    "1:10,10",
    "2:70,10",
    "3:130,10",
    "THM_SIZE:50,40",
    "NEXT:600,100,640,120",
    "}",
};

class ViewerTest : public ::testing::Test {
 protected:
  // The definition must be parsed before BuildGalleryList runs, since that call numbers the
  // gallery pictures from it.
  void SetUp() override {
    for (const char* name : {"PAGE", "PAGESEL", "ROOM", "ROOMSEL"}) {
      g.AddSolid(name, 640, 480, 0xFF203040);
    }
    for (const char* name : {"A1", "B1", "Z1", "D1", "C1"}) g.AddSolid(name, 640, 480, 0xFF804020);
    // A2 is twice the screen's height and A3 twice its width. Fitted to 640 columns, A3 gives the
    // zoom of 500 checked below: 640 × 1000 / 1280.
    g.AddSolid("A2", 640, 960, 0xFF408020);
    g.AddSolid("A3", 1280, 960, 0xFF204080);
    e().viewer.definition = ParseViewDefinition(Sjis(kView));
    BuildGalleryList(e().startup, e().viewer.definition);
  }

  Engine& e() { return *g.e; }

  void Seen(std::initializer_list<const char*> names) {
    for (const char* name : names) MarkPictureSeen(e(), name);
  }

  // Hover is worked out by move from the pointer, so the pointer is set before move is called.
  void PointAt(int x, int y) {
    e().sys.pointerX = x;
    e().sys.pointerY = y;
    ViewerScreen().move(e());
  }

  // A buttons value of 2 is the right button, as the right-click test below uses it.
  void Click(int x, int y, int buttons = 1) {
    PointAt(x, y);
    ViewerScreen().press(e(), buttons);
  }

  // Runs the frames of a set change.
  void Frames(int n) {
    // A set change stays in progress until enough updates have run; the tests use eight.
    for (int i = 0; i < n; ++i) ViewerScreen().update(e());
  }

  test::GraphicsGame g;
};

TEST(ViewDefinition, SectionsBlocksAndFields) {
  const ViewDefinition def = ParseViewDefinition(Sjis(kView));
  EXPECT_TRUE(def.hasCommon);
  ASSERT_EQ(def.pages.size(), 3u);
  const ViewPage& gallery = *def.Page(1);
  EXPECT_EQ(gallery.Type(), 0);
  EXPECT_TRUE(gallery.ThumbnailFirst());
  ASSERT_EQ(gallery.sets.size(), 2u);
  ASSERT_NE(gallery.sets[0].Slot(50), nullptr);
  EXPECT_EQ(gallery.sets[0].Slot(50)->Field(1), "Z1");
  // Slot 1 is TH1,A1,a2↑,A3◎. The thumbnail is left out, and a2↑ comes back as A2, upper-cased and
  // without its mark.
  EXPECT_EQ(GalleryPictures(gallery, *gallery.sets[0].Slot(1)),
            (std::vector<std::string>{"A1", "A2", "A3"}));
  // The recollection's target keeps its label; the caption is the third field.
  const ViewEntry& replay = *def.Page(2)->sets[0].Slot(1);
  EXPECT_EQ(replay.Field(1), "REPLAY.SCENE");
  EXPECT_EQ(replay.Field(2), Utf8ToSjis("最初の場面"));
  // A music room has no set blocks.
  EXPECT_TRUE(def.Page(3)->sets.empty());
}

TEST(ViewDefinition, BlocksPastTheSetCountAndRepeatedPagesAreIgnored) {
  // Under SET:1 only the first block counts, so 1:B is dropped. The second :VIEW_4 adds nothing,
  // which leaves TYPE at 0. :VIEW_12 makes no page, and with no :VIEW_0 there is no common
  // section.
  const ViewDefinition def = ParseViewDefinition(
      Sjis({":VIEW_4", "{",      "SET:1",  "}",   "{",
            "1:A",     "}",      "{",      "1:B", "}",
            ":VIEW_4", "{",      "TYPE:2", "}",   ":VIEW_12",
            "{",       "TYPE:1", "}",      "{",   "stray line without section"}));
  EXPECT_FALSE(def.hasCommon);
  ASSERT_EQ(def.pages.size(), 1u);
  ASSERT_EQ(def.pages[0].sets.size(), 1u);
  EXPECT_EQ(def.pages[0].sets[0].Slot(1)->Field(0), "A");
  EXPECT_EQ(def.pages[0].Type(), 0);
}

TEST(ViewDefinition, MarksComeOffAndSayHowThePictureShows) {
  const struct {
    const char* utf8;
    const char* name;
    PictureMark mark;
  } kCases[] = {{"EV↑", "EV", PictureMark::kUp},    {"EV↓", "EV", PictureMark::kDown},
                {"→EV", "EV", PictureMark::kRight}, {"EV←", "EV", PictureMark::kLeft},
                {"EV◎", "EV", PictureMark::kFit},   {"EV□", "EV", PictureMark::kActual},
                {"EV○", "EV", PictureMark::kPlain}, {"EV", "EV", PictureMark::kNone}};
  // Each mark is taken off one end of the name: → from the front, the others from the back. A name
  // without a mark stays whole and gives kNone.
  for (const auto& c : kCases) {
    std::string name = Utf8ToSjis(c.utf8);
    EXPECT_EQ(TakePictureMark(name), c.mark) << c.utf8;
    EXPECT_EQ(name, c.name) << c.utf8;
  }
}

TEST_F(ViewerTest, GalleryListNumbersPicturesInFileOrderWithoutThumbnails) {
  // Set 1's pictures come in slot order with slot 50 last, then set 2's D1; thumbnails are not
  // numbered.
  EXPECT_EQ(e().startup.galleryList,
            (std::vector<std::string>{"A1", "A2", "A3", "B1", "C1", "C2", "Z1", "D1"}));
  // Numbers start at 0, so Z1 is 6, and names are matched without regard to case. A name not in
  // the list gives -1.
  EXPECT_EQ(GalleryNumber(e(), "z1"), 6);
  EXPECT_EQ(GalleryNumber(e(), "TH1"), -1);
}

TEST_F(ViewerTest, MarkingAPictureSeenSetsItsBitAndE998) {
  // C2 is number 5 in the list, so bit 5 of seenFlags and bit kGallerySeenFlag of vars.e are set
  // while bit 4 stays clear; TH1 sets neither.
  MarkPictureSeen(e(), "TH1");  // not a gallery picture
  EXPECT_FALSE(TestBit(e().vars.e, kGallerySeenFlag));
  MarkPictureSeen(e(), "c2");
  EXPECT_TRUE(TestBit(e().vars.e, kGallerySeenFlag));
  EXPECT_TRUE(TestBit(e().vars.seenFlags, 5));
  EXPECT_FALSE(TestBit(e().vars.seenFlags, 4));
}

TEST_F(ViewerTest, GallerySlotStatesAndCounts) {
  Seen({"A1", "B1", "Z1"});
  ShowViewerPage(e(), 1);
  ASSERT_EQ(e().game.gameMode, kModeViewer);
  // With A1, B1 and Z1 seen, slot 1 has 1 of A1-A3 (partly), slot 2 has its only picture
  // (complete), slot 3 has none of C1 and C2 (locked), and slot 4 is not defined (empty).
  const struct {
    int slot, state, seen, total;
  } kSlots[] = {{1, kSlotPartly, 1, 3},
                {2, kSlotComplete, 1, 1},
                {3, kSlotLocked, 0, 2},
                {4, kSlotEmpty, 0, 0},
                {50, kSlotComplete, 1, 1}};
  for (const auto& c : kSlots) {
    const ViewerSlot& s = SlotOf(e(), c.slot);
    EXPECT_EQ(s.state, c.state) << "slot " << c.slot;
    EXPECT_EQ(s.seen, c.seen) << "slot " << c.slot;
    EXPECT_EQ(s.total, c.total) << "slot " << c.slot;
  }
  EXPECT_EQ(e().viewer.seenSum, 3);
  EXPECT_EQ(e().viewer.totalSum, 8);  // both sets
}

TEST_F(ViewerTest, RecollectionSlotsOpenByTheirEFlag) {
  // The first field of a recollection line, 7 and 8 here, is the bit of vars.e that opens it; only
  // 7 is set.
  SetBit(e().vars.e, 7, true);
  ShowViewerPage(e(), 2);
  EXPECT_EQ(SlotOf(e(), 1).state, kSlotComplete);
  EXPECT_EQ(SlotOf(e(), 2).state, kSlotLocked);
  EXPECT_EQ(e().viewer.seenSum, 1);
  EXPECT_EQ(e().viewer.totalSum, 2);
}

TEST_F(ViewerTest, HoverFindsOpenSlotsIncludingSlot50AndCaptionsThem) {
  Seen({"A1", "Z1"});
  ShowViewerPage(e(), 1);
  // Each point falls inside one box: slot 50 is 500-549 × 400-439, NEXT is 600-640 × 100-120, and
  // M2, the second menu button, is 50-90 × 450-480.
  PointAt(520, 420);
  EXPECT_EQ(e().viewer.hovered, 50);
  PointAt(140, 20);  // slot 3: nothing seen, locked
  EXPECT_EQ(e().viewer.hovered, kElementNone);
  PointAt(20, 20);
  EXPECT_EQ(e().viewer.hovered, 1);
  PointAt(620, 110);
  EXPECT_EQ(e().viewer.hovered, kElementNext);
  PointAt(60, 460);
  EXPECT_EQ(e().viewer.hovered, kElementFirstMenu + 2);
}

TEST_F(ViewerTest, NextAndPrevWrapOverTheSets) {
  ShowViewerPage(e(), 1);
  // NEXT from set 0 goes to 1 and then wraps back to 0; PREV from 0 wraps to 1, then goes back to
  // 0.
  const struct {
    int x, y, set;
  } kClicks[] = {{620, 110, 1}, {620, 110, 0}, {620, 140, 1}, {620, 140, 0}};
  for (const auto& c : kClicks) {
    Click(c.x, c.y);
    // setChange is 1 from the click until the frames of the change have run.
    EXPECT_EQ(e().viewer.setChange, 1);
    Frames(8);
    EXPECT_EQ(e().viewer.setChange, 0);
    EXPECT_EQ(CurrentSet(e()), c.set);
  }
}

TEST_F(ViewerTest, ViewerZeroReopensTheLastPageOnItsLastSet) {
  ShowViewerPage(e(), 1);
  Click(620, 110);
  Frames(8);
  LeaveViewer(e());
  EXPECT_EQ(e().game.gameMode, kModeScript);
  // Page 0 reopens the page and set that were left last: page 1, set 1, after the NEXT above.
  ShowViewerPage(e(), 0);
  EXPECT_EQ(e().viewer.page, 1);
  EXPECT_EQ(CurrentSet(e()), 1);
}

TEST_F(ViewerTest, TrackButtonsPassOverLockedTracksUntilTheirFlagIsSet) {
  ShowViewerPage(e(), 1);
  std::vector<int> tracks;
  for (int i = 0; i < 3; ++i) {
    // TR_NEXT from the common section works on the gallery page too. TR_LIMITED:2,5 holds track 2
    // until bit 5 of vars.e is set, so the walk goes 1, 3 and wraps to 1.
    Click(620, 10);
    tracks.push_back(e().viewer.track);
  }
  EXPECT_EQ(tracks, (std::vector<int>{1, 3, 1}));
  SetBit(e().vars.e, 5, true);
  Click(620, 10);
  EXPECT_EQ(e().viewer.track, 2);
}

TEST_F(ViewerTest, MusicRoomSlotsOfLockedTracksCannotBeChosen) {
  ShowViewerPage(e(), 3);
  // Slot 2 (70-119 × 10-49) is track 2, which is still locked, so pointing at it hovers nothing.
  PointAt(80, 20);
  EXPECT_EQ(e().viewer.hovered, kElementNone);
  Click(20, 20);
  EXPECT_EQ(e().viewer.track, 1);
  Click(620, 110);  // NEXT passes over track 2
  EXPECT_EQ(e().viewer.track, 3);
  SetBit(e().vars.e, 5, true);
  PointAt(80, 20);
  EXPECT_EQ(e().viewer.hovered, 2);
}

// Slot 1 holds A1, A2 (scrolling up) and A3 (fitted); with A1 and A3 seen the view shows A1,
// passes over A2, shows A3 fitted to the width, then closes.
TEST_F(ViewerTest, FullScreenViewWalksTheSeenPicturesAndCloses) {
  Seen({"A1", "A3"});
  ShowViewerPage(e(), 1);
  Click(20, 20);
  // v refers to the viewer's own state, so it shows the view as it stands after each click.
  const GalleryView& v = e().viewer.view;
  ASSERT_TRUE(v.open);
  EXPECT_EQ(v.picture.width, 640);
  EXPECT_EQ(v.mark, PictureMark::kNone);
  Click(20, 20);
  EXPECT_TRUE(v.open);
  EXPECT_EQ(v.mark, PictureMark::kFit);
  EXPECT_EQ(v.picture.width, 1280);
  EXPECT_EQ(v.zoom, 500);
  Click(20, 20);
  EXPECT_FALSE(v.open);
  EXPECT_EQ(e().game.gameMode, kModeViewer);
}

TEST_F(ViewerTest, RightClickClosesTheViewThenLeavesThePage) {
  Seen({"A1", "A2"});
  ShowViewerPage(e(), 1);
  Click(20, 20);
  ASSERT_TRUE(e().viewer.view.open);
  Click(20, 20, 2);
  EXPECT_FALSE(e().viewer.view.open);
  EXPECT_EQ(e().game.gameMode, kModeViewer);
  Click(20, 20, 2);
  EXPECT_EQ(e().game.gameMode, kModeScript);
  EXPECT_FALSE(e().viewer.open);
}

}  // namespace
}  // namespace vesk
