// `vesk build` on sources holding symbolic links: a link that stays inside the sources is packed
// like the file it names; one leading out of them (a private file, a whole folder) is named on
// stderr and left out of every container.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "../platform/temp_dir.h"
#include "../support/run_vesk.h"
#include "../support/test_picture.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(BuildLinks, LinksLeadingOutOfTheSourcesAreNamedAndLeftOut) {
  test::TempDir dir;
  // Pointing XDG_CONFIG_HOME into the temporary folder makes the build read its settings from
  // there; it is unset right after the single build run that needs it.
  setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  const fs::path src = dir.path() / "src", game = dir.path() / "game";
  const fs::path private_ = dir.path() / "private";
  WriteText(src / "_DEF.S", ";; nothing\n");
  WriteText(src / "_START.S", "@BG BG,0\n@BG ALIAS,0\n");
  WriteText(private_ / "KEY.S", "@BG BG,0\n");
  WriteText(private_ / "voices/CV1.ogg", "not a sound");
  std::string error;
  // One picture lies inside the sources under art and one in the private folder outside them; both
  // are 4 x 4 and filled with one colour.
  for (const fs::path& picture : {src / "art/BG.png", private_ / "KEY.png"}) {
    fs::create_directories(picture.parent_path());
    ASSERT_TRUE(test::WriteTestPicture(
        picture, 4, 4, [](int, int) { return 0xFF102030u; }, error))
        << error;
  }
  fs::create_directories(src / "pictures");
  // Both relative links resolve to src/art/BG.png, so they stay inside the sources, and each is
  // expected in the picture container under its own name, BG and ALIAS.
  fs::create_symlink("../art/BG.png", src / "pictures/BG.png");
  fs::create_symlink("../art/BG.png", src / "pictures/ALIAS.png");
  // These three links are absolute and lead into the private folder: a picture, a script and a
  // whole folder of voices.
  fs::create_symlink(private_ / "KEY.png", src / "pictures/KEY.png");
  fs::create_symlink(private_ / "KEY.S", src / "KEY.S");
  fs::create_directory_symlink(private_ / "voices", src / "voices");

  const auto built = test::RunVesk("build '" + src.string() + "' -o '" + game.string() + "' --all");
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(built.status, 0) << built.output;
  // Each outside link must be reported by its full path under the sources, not by the path it
  // leads to.
  for (const char* name : {"pictures/KEY.png", "KEY.S", "voices"}) {
    EXPECT_NE(built.output.find("skipped " + (src / name).string() +
                                ": a symbolic link leading out of the sources"),
              std::string::npos)
        << name << "\n"
        << built.output;
  }
  const auto pictures = test::RunVesk("list '" + (game / "vq_pg.vsk").string() + "'");
  ASSERT_EQ(pictures.status, 0) << pictures.output;
  EXPECT_NE(pictures.output.find("ALIAS"), std::string::npos) << pictures.output;
  EXPECT_NE(pictures.output.find("BG"), std::string::npos) << pictures.output;
  // KEY may show up in neither the picture list nor the script list, because both its picture and
  // its script came only through outside links.
  EXPECT_EQ(pictures.output.find("KEY"), std::string::npos) << pictures.output;
  const auto scripts = test::RunVesk("list '" + (game / "vq_scr.vsk").string() + "'");
  EXPECT_EQ(scripts.output.find("KEY"), std::string::npos) << scripts.output;
  // The only voice, CV1.ogg, was reachable only through the skipped folder link, so no voice
  // container is written at all.
  EXPECT_FALSE(fs::exists(game / "vq_cv.vsk"));
}

}  // namespace
}  // namespace vesk
