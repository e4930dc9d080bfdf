/*
 * Tests how asset names become pictures, sounds, movies and raw files once the containers are
 * open. LoadImage and ImageExists search append containers, picture folders and containers, and
 * image containers in a fixed order, and ReadPlatformFile resolves folder-style paths.
 * ExtractMovie and ExtractAppendSound write entries into the private media folder that
 * OpenMediaFolder creates and CloseMediaFolder removes, and CopyFileRange copies a byte range in
 * pieces. Each test builds its game with TestGame and Place. The picture tests compare
 * LivePixelsCount before and after, to show that every pixel buffer handed out is released again.
 */
#include "archive/assets.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "archive/archives.h"
#include "archive/packed_image.h"
#include "archive/packed_image_encoder.h"
#include "archive_test_util.h"
#include "platform/files.h"

namespace vesk::test {
namespace {
namespace fs = std::filesystem;
using F = ArchiveFamily;

// A 2x2 picture of one colour, packed.
std::vector<uint8_t> PackedOf(uint8_t blue) {
  // Every pixel has blue set to the argument, green 2, red 3 and full alpha, so the blue byte
  // alone tells the copies apart.
  std::vector<uint8_t> bgra;
  for (int i = 0; i < 4; ++i) bgra.insert(bgra.end(), {blue, 2, 3, 255});
  return EncodePackedImage(bgra, 2, 2, {});
}

// Writes the PNG to scratch and returns the file's bytes; the scratch file is overwritten by each
// call.
std::vector<uint8_t> PngOf(const fs::path& scratch, uint8_t blue) {
  Image img;
  img.width = 2;
  img.height = 2;
  for (int i = 0; i < 4; ++i) img.bgra.insert(img.bgra.end(), {blue, 2, 3, 255});
  std::string error;
  EXPECT_TRUE(WritePng(img, scratch, error)) << error;
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(ReadWholeFile(scratch, bytes));
  return bytes;
}

// The blue byte of the loaded picture's first pixel tells which copy was found; 0 = none.
int LoadedBlue(Engine& e, std::string_view name) {
  PixelsHandle h = LoadImage(e, name);
  const PixelBuffer* b = GetPixelsAddress(e.platform, h);
  // A null buffer means nothing was found, which shows as 0.
  if (!b) return 0;
  int blue = b->data[0];
  // PNG and packed pictures alike are expected to load as 32-bit pixels with alpha, not as a
  // palette.
  EXPECT_TRUE(b->hasAlpha && !b->paletted);
  // Releasing here keeps LivePixelsCount unchanged across a successful lookup.
  ReleasePixels(e.platform, h);
  return blue;
}

struct ImageSource {
  std::string file;  // container or folder file
  uint8_t blue;
};

// The file name decides what is written. A vq_apnd name gets an image-typed append entry and a
// vq_gra name an image container entry. Any other .vsk name gets a platform container holding
// BG.PNG, and anything else becomes a PNG at that path inside the game folder.
void Place(TestGame& g, const ImageSource& s) {
  if (s.file.starts_with("vq_apnd")) {
    g.Write(s.file, F::kAppend, {{"BG", PackedOf(s.blue), -1, kEntryImage}});
  } else if (s.file.starts_with("vq_gra")) {
    g.Write(s.file, F::kImage, {{"BG", PackedOf(s.blue)}});
  } else if (s.file.ends_with(".vsk")) {  // a picture container of the platform
    g.Write(s.file, F::kPlatform, {{"BG.PNG", PngOf(g.dir() / "scratch.png", s.blue)}});
  } else {  // a PNG in a picture folder
    WriteBytes(g.dir() / s.file, PngOf(g.dir() / "scratch.png", s.blue));
  }
}

TEST(AssetLoadImage, SearchOrderAcrossContainersAndFolders) {
  struct Case {
    const char* what;
    std::vector<ImageSource> sources;
    int expected;
  };
  // Together the cases fix the order. Append pictures beat PNG folders and image containers, and a
  // PNG from a picture folder or picture container beats any image container. For the same name
  // the folder beats the container, and a higher picture slot beats a lower one.
  const std::vector<Case> cases = {
      {"image container alone", {{"vq_gra.vsk", 10}}, 10},
      {"tenth image container beats the first", {{"vq_gra.vsk", 10}, {"vq_gra10.vsk", 19}}, 19},
      {"append picture beats the image container", {{"vq_gra.vsk", 10}, {"vq_apnd1.vsk", 30}}, 30},
      {"append picture beats a PNG folder", {{"vq_pg/BG.png", 40}, {"vq_apnd3.vsk", 33}}, 33},
      {"PNG in the folder of slot 2 beats every image container",
       {{"vq_gra10.vsk", 19}, {"vq_pg3/bg.PNG", 42}},
       42},
      {"PNG in a picture container", {{"vq_gra.vsk", 10}, {"vq_pg.vsk", 50}}, 50},
      {"the folder beats the container of the same name",
       {{"vq_pg.vsk", 50}, {"VQ_PG/Bg.png", 51}},
       51},
      {"higher picture slot wins", {{"vq_pg.vsk", 50}, {"vq_pg2/BG.png", 52}}, 52},
      {"nothing holds it", {{"vq_gra.vsk", 0}}, -1},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.Write("vq_scr.vsk", F::kScript, {});
    for (const ImageSource& s : c.sources) Place(g, s);
    ASSERT_TRUE(OpenArchives(g.e)) << c.what;
    // Taken after the open, so only buffers from the lookup count; an equal count afterwards shows
    // a found picture was released and a missing one left nothing.
    const int live = LivePixelsCount(g.e.platform);
    // The source placed in that case does not matter: the lookup asks for a name no source holds
    // and expects kNoHandle.
    if (c.expected < 0) {
      EXPECT_EQ(LoadImage(g.e, "NOPE"), kNoHandle) << c.what;
    } else {
      EXPECT_EQ(LoadedBlue(g.e, "bg"), c.expected) << c.what;
    }
    EXPECT_EQ(LivePixelsCount(g.e.platform), live) << c.what;
  }
}

TEST(AssetLoadImage, BrokenPackedPictureIsReportedAndMissing) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  auto broken = PackedOf(1);
  broken.resize(broken.size() - 2);
  // Only byte 4 is rewritten, so the header agrees with the shorter entry and the failure has to
  // come from decoding the stream; the report names the entry.
  broken[4] = uint8_t(broken.size() - 16);  // consistent packed size, stream cut short
  g.Write("vq_gra.vsk", F::kImage, {{"BG", broken}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(LoadImage(g.e, "BG"), kNoHandle);
  EXPECT_TRUE(g.HasReportContaining("BG: broken packed picture"));
  // A failed decode leaves no buffer behind.
  EXPECT_EQ(LivePixelsCount(g.e.platform), 0);
}

// Within the general limits, but far more than any picture of a 640x480 game needs: refused from
// the header, before the decoder allocates its 48 MiB.
TEST(AssetLoadImage, PictureFarLargerThanTheScreenIsRefused) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  // With 16 KiB of run-length input this header passes the general size checks, as a 4096x4096
  // picture from 16 KiB does in the packed picture tests, so the refusal comes from the game's
  // screen size.
  PackedImageHeader header;
  header.flags = kStageRunLength;
  header.intermediateSize = 64;
  header.width = 4096;
  header.height = 3072;
  header.packedSize = 16384;
  // The stream after the header is all zero bytes and is never decoded.
  std::vector<uint8_t> entry(kPackedHeaderSize + header.packedSize);
  WritePackedImageHeader(header, entry.data());
  g.Write("vq_gra.vsk", F::kImage, {{"HUGE", entry}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(LoadImage(g.e, "HUGE"), kNoHandle);
  EXPECT_TRUE(g.HasReportContaining("HUGE: picture 4096x3072 is too large for a 640x480 game"));
  EXPECT_EQ(LivePixelsCount(g.e.platform), 0);
}

TEST(AssetImageExists, NamesAndAliases) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  g.Write("vq_gra2.vsk", F::kImage, {{"BG", PackedOf(1)}});
  g.Write("vq_apnd4.vsk", F::kAppend,
          {{"EV", PackedOf(1), -1, kEntryImage}, {"VOICE", {1, 2}, -1, kEntrySound}});
  WriteBytes(g.dir() / "vq_pg5" / "CG.png", PngOf(g.dir() / "s.png", 1));
  WriteBytes(g.dir() / "vq_pg5" / "BAD.png", Bytes("not a png"));
  ASSERT_TRUE(OpenArchives(g.e));
  const std::vector<std::string> sprites = {"#GIRL_A", "girl_body", "girl_face"};
  const std::vector<std::string> backgrounds = {"#Room", "room_base"};
  const ImageAliasLists aliases{sprites, backgrounds};
  // Names of "S" and three digits count as existing without any entry, while "S12" does not. Names
  // starting with '#' are matched against the alias lists without regard to case, and a prefix
  // such as "#GIRL" fails. "voice" sits in an append container but is typed as a sound, and
  // BAD.png exists but is not a PNG, so neither counts.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"", false},     {"S123", true},   {"s000", true},     {"S12", false}, {"#girl_a", true},
      {"#ROOM", true}, {"#GIRL", false}, {"bg", true},       {"ev", true},   {"voice", false},
      {"cg", true},    {"bad", false},   {"nothing", false},
  };
  for (const auto& [name, exists] : cases) {
    EXPECT_EQ(ImageExists(g.e, name, aliases), exists) << name;
  }
  // ImageExists is expected to leave no pixel buffers behind, even after looking into the PNG
  // files.
  EXPECT_EQ(LivePixelsCount(g.e.platform), 0);
}

TEST(AssetPlatformContainers, FolderStylePathsResolve) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  // vq_cv has both a container and a folder, while vq_se3 has only a container, in the third
  // effects slot.
  g.Write("vq_cv.vsk", F::kPlatform, {{"A001.OGG", Bytes("container")}, {"B.OGG", Bytes("b")}});
  WriteBytes(g.dir() / "vq_cv" / "a001.ogg", Bytes("folder"));
  g.Write("vq_se3.vsk", F::kPlatform, {{"HIT.OGG", Bytes("hit")}});
  ASSERT_TRUE(OpenArchives(g.e));
  // Slot 0 of the voices is vq_cv; slot 1 has neither a container nor a folder.
  EXPECT_TRUE(g.e.archives.voices[0].exists);
  EXPECT_FALSE(g.e.archives.voices[1].exists);
  // Paths given to ReadPlatformFile use backslashes, and each slot keeps the prefix that marks its
  // files.
  EXPECT_EQ(g.e.archives.effects[2].folderPrefix, "vq_se3\\");
  // The folder copy of A001.ogg wins over the container's, B exists only in the container and is
  // found through a differently cased path, and "vq_se\\hit.ogg" names the first effects slot,
  // which holds nothing.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"vq_cv\\A001.ogg", "folder"},  {"VQ_CV\\b.ogg", "b"},        {"vq_se3\\hit.ogg", "hit"},
      {"vq_se3\\miss.ogg", "<none>"}, {"vq_se\\hit.ogg", "<none>"},
  };
  for (const auto& [path, expected] : cases) {
    std::vector<uint8_t> bytes;
    std::string got =
        ReadPlatformFile(g.e, path, bytes) ? std::string(bytes.begin(), bytes.end()) : "<none>";
    EXPECT_EQ(got, expected) << path;
  }
}

std::string FileText(const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) return "<none>";
  return {bytes.begin(), bytes.end()};
}

TEST(AssetMovies, ExtractReuseAndDelete) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  g.Write("vq_anim.vsk", F::kMovie, {{"OP", Bytes("opening movie")}});
  ASSERT_TRUE(OpenArchives(g.e));
  // A name with no entry gives an empty path.
  EXPECT_TRUE(ExtractMovie(g.e, "ED").empty());
  // The name is upper-cased and .mpg added whether or not the caller gave it: "op.mpg" and "OP"
  // both map to OP.mpg in tempDir.
  fs::path path = ExtractMovie(g.e, "op.mpg");
  EXPECT_EQ(path, g.e.assets.tempDir / "OP.mpg");
  EXPECT_EQ(FileText(path), "opening movie");
  WriteBytes(path, Bytes("kept"));  // a copy from an earlier play is used as it is
  EXPECT_EQ(ExtractMovie(g.e, "OP"), path);
  EXPECT_EQ(FileText(path), "kept");
  DeleteExtractedMovie(g.e);
  // Deleting removes the file and clears the remembered path.
  EXPECT_TRUE(g.e.assets.extractedMoviePath.empty());
  EXPECT_FALSE(fs::exists(path));
}

TEST(AssetMovies, MovieThatCannotBeDeletedStaysRemembered) {
  TestGame g;
  g.e.assets.extractedMoviePath = g.dir() / "busy";
  fs::create_directories(g.dir() / "busy" / "inside");  // a non-empty folder refuses removal
  DeleteExtractedMovie(g.e);
  // The path stays remembered when removal fails.
  EXPECT_EQ(g.e.assets.extractedMoviePath, g.dir() / "busy");
}

// The id of a process that has ended, for a media folder left behind by a crashed run.
pid_t EndedProcessId() {
  // The child exits at once and waitpid reaps it, so the returned id no longer names a running
  // process.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(AssetMovies, MediaFolderIsPrivateAndCleansUpAfterEndedRuns) {
  TestGame g;
  const fs::path runtime = g.dir() / "runtime";
  fs::create_directories(runtime / "elsewhere");
  // Folder names are vesk-media-<process id>-<suffix>. stale names an ended process and live this
  // test's own process, while link carries an ended process's id but is a symbolic link to a real
  // folder.
  const fs::path stale = runtime / ("vesk-media-" + std::to_string(EndedProcessId()) + "-aaaaaa");
  const fs::path live = runtime / ("vesk-media-" + std::to_string(getpid()) + "-bbbbbb");
  const fs::path link = runtime / ("vesk-media-" + std::to_string(EndedProcessId()) + "-link");
  fs::create_directories(stale / "inside");
  fs::create_directories(live);
  fs::create_symlink(runtime / "elsewhere", link);
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string savedValue = saved ? saved : "";
  // The folder is expected to be created under XDG_RUNTIME_DIR, so pointing that at runtime keeps
  // the test inside its own folder; tempDir is cleared first and read back afterwards.
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  g.e.assets.tempDir.clear();
  const bool opened = OpenMediaFolder(g.e);
  // The variable is restored before any ASSERT, because a failing ASSERT returns from the test and
  // would leave it changed.
  saved ? setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");

  ASSERT_TRUE(opened);
  const fs::path folder = g.e.assets.tempDir;
  EXPECT_EQ(folder.parent_path(), runtime);
  struct stat st;
  ASSERT_EQ(stat(folder.c_str(), &st), 0);
  // Only the owner may read, write or enter the folder.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_FALSE(fs::exists(stale));    // its run has ended
  EXPECT_TRUE(fs::exists(live));      // a running game's folder is left alone
  EXPECT_TRUE(fs::is_symlink(link));  // never followed, never removed
  EXPECT_TRUE(fs::exists(runtime / "elsewhere"));

  g.Write("vq_scr.vsk", F::kScript, {});
  // "../UP" would climb out of the media folder if used as a file name.
  g.Write("vq_anim.vsk", F::kMovie, {{"OP", Bytes("movie")}, {"../UP", Bytes("up")}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_EQ(ExtractMovie(g.e, "OP").parent_path(), folder);
  EXPECT_TRUE(ExtractMovie(g.e, "../UP").empty());  // refused, not written beside the folder
  EXPECT_FALSE(fs::exists(runtime / "UP.mpg"));
  // Closing removes the folder together with everything extracted into it.
  CloseMediaFolder(g.e);
  EXPECT_FALSE(fs::exists(folder));
}

TEST(AssetCopy, CopiesInPiecesAndLeavesNoPartialFile) {
  TestGame g;
  std::vector<uint8_t> data(100);
  for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i);
  WriteBytes(g.dir() / "src", data);
  int pieces = 0;
  std::string error;
  // Copies bytes 10 to 49 of src into dst, at most 16 bytes per piece, and reports how many pieces
  // it took.
  ASSERT_TRUE(CopyFileRange(g.dir() / "src", 10, 40, g.dir() / "dst", 16, pieces, error));
  EXPECT_EQ(pieces, 3);  // 16 + 16 + 8
  std::vector<uint8_t> copied;
  ASSERT_TRUE(ReadWholeFile(g.dir() / "dst", copied));
  EXPECT_EQ(copied, std::vector<uint8_t>(data.begin() + 10, data.begin() + 50));
  // 40 bytes from offset 90 run 30 bytes past the end of the 100-byte source, so the copy fails.
  EXPECT_FALSE(CopyFileRange(g.dir() / "src", 90, 40, g.dir() / "cut", 16, pieces, error));
  // rfind at position 0 tests whether a name starts with "cut", so no file named after the failed
  // target may remain, not only the target itself.
  for (const auto& entry : fs::directory_iterator(g.dir())) {
    EXPECT_NE(entry.path().filename().string().rfind("cut", 0), 0u)
        << entry.path();  // no leftovers
  }
}

TEST(AssetSounds, AppendVoicesAreAlwaysCopiedAnew) {
  TestGame g;
  g.Write("vq_scr.vsk", F::kScript, {});
  g.Write("vq_apnd1.vsk", F::kAppend, {{"V01", Bytes("old voice"), -1, kEntrySound}});
  // A later append container also holds V01, but as a picture; sound extraction has to pass it
  // over and take the first container's sound.
  g.Write("vq_apnd2.vsk", F::kAppend, {{"V01", PackedOf(1), -1, kEntryImage}});
  ASSERT_TRUE(OpenArchives(g.e));
  EXPECT_TRUE(ExtractAppendSound(g.e, "V02").empty());
  fs::path path = ExtractAppendSound(g.e, "v01");
  // Sounds are named like movies but with .ogg, and the path is remembered in extractedSoundPath.
  EXPECT_EQ(path, g.e.assets.tempDir / "V01.ogg");
  EXPECT_EQ(g.e.assets.extractedSoundPath, path);
  WriteBytes(path, Bytes("stale"));
  // Unlike a movie, an existing file is overwritten: the stale bytes are replaced by the entry
  // again.
  EXPECT_EQ(FileText(ExtractAppendSound(g.e, "V01")), "old voice");
}

}  // namespace
}  // namespace vesk::test
