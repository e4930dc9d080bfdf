// Comparing a drawn picture with a stored one under tests/data. UPDATE_GOLDENS=1 rewrites the
// stored picture from this run first, so a deliberate change of the drawing is one command.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "support/test_paths.h"

namespace vesk::test {

// A PNG picture as a value of its own; an empty image (width 0) when it cannot be read. The
// copy is what a caller keeps: a pointer into a platform's image table is only good until the
// next image is made there, because the table may move.
inline Image LoadPicture(const std::filesystem::path& file) {
  Platform p;
  const ImageHandle h = LoadImageFile(p, file);
  const Image* img = GetImage(p, h);
  return img != nullptr ? *img : Image{};
}

inline void ExpectMatchesGolden(const Image& frame, const std::string& relative) {
  const std::filesystem::path golden = std::filesystem::path(vesk::test::TestDataDir()) / relative;
  if (std::getenv("UPDATE_GOLDENS") != nullptr) {
    std::filesystem::create_directories(golden.parent_path());
    std::string error;
    ASSERT_TRUE(WritePng(frame, golden, error)) << error;
  }
  const Image want = LoadPicture(golden);
  ASSERT_GT(want.width, 0) << golden;
  ASSERT_EQ(want.width, frame.width) << golden;
  EXPECT_TRUE(want.bgra == frame.bgra) << "the picture differs from " << golden;
}

// The same for a screenshot file a `vesk play` run wrote.
inline void ExpectFileMatchesGolden(const std::filesystem::path& shot,
                                    const std::string& relative) {
  const Image got = LoadPicture(shot);
  ASSERT_GT(got.width, 0) << shot;
  ExpectMatchesGolden(got, relative);
}

}  // namespace vesk::test
