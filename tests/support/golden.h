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

inline void ExpectMatchesGolden(const Image& frame, const std::string& relative) {
  const std::filesystem::path golden = std::filesystem::path(vesk::test::TestDataDir()) / relative;
  if (std::getenv("UPDATE_GOLDENS") != nullptr) {
    std::filesystem::create_directories(golden.parent_path());
    std::string error;
    ASSERT_TRUE(WritePng(frame, golden, error)) << error;
  }
  Platform p;
  const Image* want = GetImage(p, LoadImageFile(p, golden));
  ASSERT_NE(want, nullptr) << golden;
  ASSERT_EQ(want->width, frame.width) << golden;
  EXPECT_TRUE(want->bgra == frame.bgra) << "the picture differs from " << golden;
}

// The same for a screenshot file a `vesk play` run wrote.
inline void ExpectFileMatchesGolden(const std::filesystem::path& shot,
                                    const std::string& relative) {
  Platform p;
  const Image* got = GetImage(p, LoadImageFile(p, shot));
  ASSERT_NE(got, nullptr) << shot;
  ExpectMatchesGolden(*got, relative);
}

}  // namespace vesk::test
