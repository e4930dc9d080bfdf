/*
 * Exercises opening the game's containers and finding entries in them. Each test builds a
 * throwaway game folder with TestGame, writes containers through the test helpers, calls
 * OpenArchives, and then inspects the index on the engine or looks entries up by name. The cases
 * cover which slot and family wins for a script or picture, case-insensitive entry and file names,
 * the music source choice, and the CD folder fallback for movies. They also cover containers whose
 * headers or index tables lie. Those are built by ContainerBytes and patched byte by byte, and for
 * a damaged index the open is still expected to succeed, with a report.
 */
#include <gtest/gtest.h>

#include "archive/archives.h"
#include "archive_test_util.h"

namespace vesk::test {
namespace {

using F = ArchiveFamily;

std::string ScriptText(Engine& e, std::string_view name) {
  auto s = LoadScriptEntry(e, name);
  return s ? std::string(s->bytes.begin(), s->bytes.end()) : "<none>";
}

// Only the second script container exists, and the open is expected to fail: the first script
// container is required even when a later slot holds the script.
TEST(ArchiveOpen, MissingFirstScriptContainerFails) {
  TestGame g;
  g.Write("vq_scr2.vsk", F::kScript, {{"START", Bytes("two")}});
  EXPECT_FALSE(OpenArchives(g.e));
}

// Which copy of a script wins, given the containers that hold one: later slots hide earlier
// ones, append containers hide everything but only with entries of the script type.
TEST(ArchiveOpen, ScriptPrecedenceAcrossFamiliesAndSlots) {
  // Each case lists containers by file name with the one entry each holds, and the script text the
  // lookup should return.
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, TestEntry>> files;
    std::string expected;
  };
  // Every script entry is named START with read flag base 100, so only the container it sits in
  // decides which copy is found.
  auto script = [](std::string s) { return TestEntry{"START", Bytes(s), 100, kEntryScript}; };
  const std::vector<Case> cases = {
      {"second script container beats the first",
       {{"vq_scr.vsk", script("one")}, {"vq_scr2.vsk", script("two")}},
       "two"},
      {"third beats second",
       {{"vq_scr.vsk", script("one")},
        {"vq_scr2.vsk", script("two")},
        {"vq_scr3.vsk", script("three")}},
       "three"},
      {"append container beats all script containers",
       {{"vq_scr3.vsk", script("three")}, {"vq_apnd1.vsk", script("patch")}},
       "patch"},
      {"ninth append beats the first",
       {{"vq_apnd1.vsk", script("p1")}, {"vq_apnd9.vsk", script("p9")}},
       "p9"},
      {"an append picture of the same name hides nothing",
       {{"vq_scr.vsk", script("one")}, {"vq_apnd2.vsk", {"START", Bytes("pic"), -1, kEntryImage}}},
       "one"},
  };
  for (const Case& c : cases) {
    TestGame g;
    bool haveFirst = false;
    for (const auto& [file, entry] : c.files) {
      // The family follows the file name, so a case only has to name the file.
      F family = file.starts_with("vq_apnd") ? F::kAppend : F::kScript;
      g.Write(file, family, {entry});
      haveFirst = haveFirst || file == "vq_scr.vsk";
    }
    // An open with no first script container fails, as the test above shows, so cases that leave
    // it out get an empty one.
    if (!haveFirst) g.Write("vq_scr.vsk", F::kScript, {});
    ASSERT_TRUE(OpenArchives(g.e)) << c.what;
    EXPECT_EQ(ScriptText(g.e, "START"), c.expected) << c.what;
  }
}

TEST(ArchiveOpen, NamesMatchWithoutRegardToCase) {
  TestGame g;
  // The third field of an entry is its read flag base; it is checked after the lookup to show the
  // entry found is this one.
  g.Write("vq_scr.vsk", F::kScript, {{"Start", Bytes("s"), 7}});
  ASSERT_TRUE(OpenArchives(g.e));
  auto s = LoadScriptEntry(g.e, "start");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->readFlagBase, 7);
  // The stored name is upper-cased, and the lookup with "start" still reaches it.
  EXPECT_EQ(g.e.archives.scripts[0].names[0], "START");
  EXPECT_FALSE(LoadScriptEntry(g.e, "stop"));
}

TEST(ArchiveOpen, UpperCasingLeavesShiftJisTrailBytesAlone) {
  TestGame g;
  // The trail byte 0x61 of a two-byte character must not be taken for 'a' and turned into 0x41,
  // which would make it the other character 0x83 0x41 and find the first entry.
  const std::string name =
      "\x83\x61"
      "a";
  // Two entries whose names would collide under byte-wise upper-casing; the lookup for name must
  // return the second one, holding "x".
  g.Write("vq_scr.vsk", F::kScript,
          {{"\x83\x41"
            "A",
            Bytes("y")},
           {name, Bytes("x")}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(ScriptText(g.e, name), "x");
}

TEST(ArchiveOpen, WrongHeadersAreSkipped) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {{"START", Bytes("one")}});
  auto bad = ContainerBytes(F::kScript, {{"START", Bytes("two")}});
  bad[2] = 'X';  // the third header byte of a script container must be 'N'
  WriteBytes(g.dir() / "vq_scr2.vsk", bad);
  // Its entry is typed as a script, so if this container were read its "pic" would hide "one".
  auto wrongKind = ContainerBytes(F::kAppend, {{"START", Bytes("pic"), -1, kEntryScript}});
  wrongKind[3] = '1';
  WriteBytes(g.dir() / "vq_apnd1.vsk", wrongKind);
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(ScriptText(g.e, "START"), "one");
  // The append slot still counts as present but holds no entries, and neither skipped header
  // produces a report, unlike the damaged index tables tested further down.
  EXPECT_TRUE(g.e.archives.appends[0].present);
  EXPECT_EQ(g.e.archives.appends[0].count, 0);
  EXPECT_TRUE(g.e.reports.lines.empty());
}

TEST(ArchiveOpen, ContainerFileNamesAreCaseInsensitive) {
  TestGame g;
  g.Write("VQ_SCR.VSK", F::kScript, {{"START", Bytes("one")}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(ScriptText(g.e, "START"), "one");
}

// vq_gra.vsk is slot 0 and vq_gra10.vsk slot 9; the lookup starts from the tenth and returns slot
// 9 although the first and fifth containers also hold BG.
TEST(ArchiveOpen, ImageSlotsSearchTenthDownToFirst) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  g.Write("vq_gra.vsk", F::kImage, {{"BG", Bytes("0")}});
  g.Write("vq_gra10.vsk", F::kImage, {{"BG", Bytes("9")}});
  g.Write("vq_gra5.vsk", F::kImage, {{"BG", Bytes("4")}});
  ASSERT_TRUE(OpenArchives(g.e));
  auto ref = FindEntry(g.e.archives, F::kImage, "bg");
  ASSERT_TRUE(ref);
  EXPECT_EQ(ref->slot, 9);
  auto bytes = ReadEntry(g.e, F::kImage, ref->slot, ref->entry);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, Bytes("9"));
}

TEST(ArchiveMusic, SourceRuleBetweenBgmAndOggMarker) {
  struct Case {
    bool bgm, ogm;
    int source;
  };
  // Source 1 is expected only with the music container and without the Ogg marker; the marker
  // alone, both together, or neither give 0.
  for (Case c :
       {Case{false, false, 0}, Case{true, false, 1}, Case{false, true, 0}, Case{true, true, 0}}) {
    TestGame g;
    g.Write("vq_scr.vsk", F::kScript, {});
    if (c.bgm) g.Write("vq_bgm.vsk", F::kMusic, {{"M01", Bytes("wady")}});
    if (c.ogm) g.Write("vq_ogm.vsk", F::kOggMarker, {});
    ASSERT_TRUE(OpenArchives(g.e));
    EXPECT_EQ(g.e.archives.musicSource, c.source) << c.bgm << c.ogm;
  }
}

TEST(ArchiveMusic, TrackNamesAndLookup) {
  // Track numbers are padded to at least two digits and never cut: 7 gives "M07", 0 gives "M00",
  // 123 gives "M123".
  EXPECT_EQ(MusicEntryName(7), "M07");
  EXPECT_EQ(MusicEntryName(123), "M123");
  EXPECT_EQ(MusicEntryName(0), "M00");
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  // The second entry is written in lower case and is found by track 7 anyway.
  auto path = g.Write("vq_bgm.vsk", F::kMusic, {{"M01", Bytes("aaaa")}, {"m07", Bytes("seven")}});
  ASSERT_TRUE(OpenArchives(g.e));
  auto m = FindMusicEntry(g.e.archives, 7);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->container, path);
  EXPECT_EQ(m->size, 5u);
  // m07 is the last entry written and its 5 bytes are expected to end the file, so its offset is
  // the file size minus 5.
  EXPECT_EQ(m->offset, std::filesystem::file_size(path) - 5);
  EXPECT_FALSE(FindMusicEntry(g.e.archives, 2));
}

TEST(ArchiveMovies, CdFolderOnlyWhenTheGameFolderHasNone) {
  for (bool inGame : {false, true}) {
    TestGame g;
    g.Write("vq_scr.vsk", F::kScript, {});
    // The CD copy has an upper-case file name, so the CD folder search must also ignore case.
    g.Write("cd/VQ_ANIM.VSK", F::kMovie, {{"OP", Bytes("cd")}});
    if (inGame) g.Write("vq_anim.vsk", F::kMovie, {{"OP", Bytes("game")}});
    g.e.settings.cdDir = (g.dir() / "cd").string();
    ASSERT_TRUE(OpenArchives(g.e));
    const ArchiveIndex& movies = g.e.archives.movies;
    ASSERT_EQ(movies.count, 1);
    // The index holds one entry: the CD folder's when the game folder lacks a movie container, the
    // game folder's otherwise.
    EXPECT_EQ(movies.path.parent_path().filename() == "cd", !inGame);
  }
}

// Containers that lie about themselves: each gives a report and never an out-of-bounds read.
TEST(ArchiveCorrupt, TruncatedAndLyingIndexesAreReported) {
  // Two 4-byte entries; each case below patches a copy of this container.
  const auto good = ContainerBytes(F::kImage, {{"A", Bytes("aaaa")}, {"B", Bytes("bbbb")}});
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* report;
    int entries;
  };
  auto withSize = [&](uint32_t size) {
    auto b = good;
    // Bytes 4-5 hold the size e of one index record, little-endian. Records start at byte 16, so
    // the second record ends at 16 + 2e, and its size field sits 8 bytes before that end. Only the
    // low two bytes of the size are written, which is enough for 5000.
    size_t e = b[4] | b[5] << 8;
    b[16 + 2 * e - 8] = uint8_t(size);  // the second entry's size
    b[16 + 2 * e - 7] = uint8_t(size >> 8);
    return b;
  };
  auto countOf = [&](uint16_t n) {
    auto b = good;
    // Bytes 6-7 hold the entry count; 60000 records cannot fit in the file, so the table is cut
    // short.
    b[6] = uint8_t(n);
    b[7] = uint8_t(n >> 8);
    return b;
  };
  auto entrySize = [&](uint16_t e) {
    auto b = good;
    b[4] = uint8_t(e);
    b[5] = uint8_t(e >> 8);
    return b;
  };
  // In the "entry past the end" case A survives and only B is dropped, hence 1 entry; every other
  // kind of damage rejects the whole table.
  const std::vector<Case> cases = {
      {"shorter than a header",
       {good.begin(), good.begin() + 10},
       "shorter than a container header",
       0},
      {"index cut short", countOf(60000), "cut short", 0},
      {"entry past the end", withSize(5000), "entry B reaches past the end", 1},
      {"entry size too small", entrySize(8), "too small", 0},
      {"table past the file", entrySize(60000), "cut short", 0},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.Write("vq_scr.vsk", F::kScript, {});
    WriteBytes(g.dir() / "vq_gra.vsk", c.bytes);
    // A damaged image container is reported but does not make the open fail.
    ASSERT_TRUE(OpenArchives(g.e)) << c.what;
    EXPECT_TRUE(g.HasReportContaining(c.report)) << c.what;
    EXPECT_EQ(g.e.archives.images[0].count, c.entries) << c.what;
  }
}

TEST(ArchiveCorrupt, EntryOfAShortenedFileIsReportedOnRead) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {{"START", std::vector<uint8_t>(100, 7)}});
  ASSERT_TRUE(OpenArchives(g.e));
  // The file shrinks after the open, so the failure can only surface when the entry's data is
  // read.
  std::filesystem::resize_file(g.dir() / "vq_scr.vsk", 60);
  EXPECT_FALSE(LoadScriptEntry(g.e, "START"));
  EXPECT_TRUE(g.HasReportContaining("cannot be read"));
}

TEST(ArchiveFormat, BuildRefusesWhatTheLayoutCannotHold) {
  std::vector<uint8_t> out;
  std::string error;
  // 70000 entries exceed the 16-bit count that bytes 6-7 of the header hold.
  std::vector<ArchiveEntrySpec> many(70000, ArchiveEntrySpec{"A", 1});
  EXPECT_FALSE(BuildArchiveIndex(F::kImage, many, out, error));
  std::vector<ArchiveEntrySpec> huge = {{"A", 0xFFFFFFFFull}, {"B", 1}};
  EXPECT_FALSE(BuildArchiveIndex(F::kImage, huge, out, error));
  // A 70000-byte name cannot fit in a record whose size must fit the 16-bit field at bytes 4-5.
  std::vector<ArchiveEntrySpec> longName = {{std::string(70000, 'A'), 1}};
  EXPECT_FALSE(BuildArchiveIndex(F::kImage, longName, out, error));
}

TEST(ArchiveFormat, AppendEntriesKeepTypeAndReadFlagBase) {
  auto bytes = ContainerBytes(F::kAppend, {{"V1", Bytes("ogg"), -1, kEntrySound},
                                           {"S1", Bytes("cmp"), 4096, kEntryScript}});
  ArchiveIndex index;
  std::vector<std::string> problems;
  ASSERT_TRUE(ParseArchiveBytes(F::kAppend, bytes, index, problems));
  ASSERT_EQ(index.count, 2);
  EXPECT_EQ(index.types, (std::vector<int8_t>{kEntrySound, kEntryScript}));
  EXPECT_EQ(index.readFlagBases, (std::vector<int32_t>{-1, 4096}));
  // FindInIndex also filters by entry type: the same name gives -1 when asked for a script and
  // index 0 when asked for a sound.
  EXPECT_EQ(FindInIndex(index, "v1", kEntryScript), -1);
  EXPECT_EQ(FindInIndex(index, "v1", kEntrySound), 0);
}

}  // namespace
}  // namespace vesk::test
