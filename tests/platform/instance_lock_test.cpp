/*
 * Tests the single-instance lock. AcquireInstanceLock makes a lock file named after the given name
 * in XDG_RUNTIME_DIR and refuses a second holder until ReleaseInstanceLock. Without that variable
 * it falls back to a per-user name under /tmp. It refuses a lock path that is a symbolic link.
 * RuntimeDir changes the variable for one test and restores it in its destructor.
 */
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "temp_dir.h"

namespace vesk {
namespace {

// Sets or clears XDG_RUNTIME_DIR for one test and puts the old value back.
class RuntimeDir {
 public:
  explicit RuntimeDir(const char* value) {
    // Records whether the variable existed, so the destructor can unset it rather than set it to
    // an empty value.
    if (const char* old = std::getenv("XDG_RUNTIME_DIR")) old_ = old;
    if (value) {
      setenv("XDG_RUNTIME_DIR", value, 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }
  ~RuntimeDir() {
    if (old_) {
      setenv("XDG_RUNTIME_DIR", old_->c_str(), 1);
    } else {
      unsetenv("XDG_RUNTIME_DIR");
    }
  }

 private:
  // Holds nothing when the variable was unset before the test.
  std::optional<std::string> old_;
};

TEST(InstanceLock, ASecondCopyIsRefusedUntilTheFirstEnds) {
  test::TempDir dir;
  RuntimeDir runtime(dir.path().c_str());
  // Both locks live in one process, so the refusal cannot depend on the process id alone.
  InstanceLock first, second;
  ASSERT_TRUE(AcquireInstanceLock(first, "VESK_TEST")) << first.error;
  EXPECT_EQ(first.path, (dir.path() / "VESK_TEST.lock").string());
  EXPECT_FALSE(AcquireInstanceLock(second, "VESK_TEST"));
  EXPECT_NE(second.error.find("already running"), std::string::npos) << second.error;
  ReleaseInstanceLock(first);
  EXPECT_TRUE(AcquireInstanceLock(second, "VESK_TEST")) << second.error;
  ReleaseInstanceLock(second);
}

TEST(InstanceLock, WithoutARuntimeFolderTheSharedFolderNameHoldsTheUser) {
  RuntimeDir runtime(nullptr);
  EXPECT_EQ(InstanceLockPath("VESK_EXEC"),
            "/tmp/VESK_EXEC-" + std::to_string(::getuid()) + ".lock");
}

TEST(InstanceLock, APlantedSymlinkIsNotFollowed) {
  test::TempDir dir;
  RuntimeDir runtime(dir.path().c_str());
  const std::filesystem::path victim = dir.path() / "victim.txt";
  std::ofstream(victim) << "keep";
  // The lock path is planted as a symlink to another file. Acquiring must fail without writing
  // through the link, which the check on "keep" confirms.
  std::filesystem::create_symlink(victim, dir.path() / "VESK_TEST.lock");
  InstanceLock lock;
  EXPECT_FALSE(AcquireInstanceLock(lock, "VESK_TEST"));
  EXPECT_NE(lock.error.find("cannot open the lock file"), std::string::npos) << lock.error;
  std::ifstream in(victim);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "keep");
}

}  // namespace
}  // namespace vesk
