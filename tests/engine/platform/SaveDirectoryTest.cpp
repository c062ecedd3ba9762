/*
 * Checks which folder saves go to by default and how a folder is created. The lookup tests set up
 * XDG_DATA_HOME and HOME through a guard that restores them, since the environment is shared by
 * the whole process. The creation tests run EnsureDirectory inside a temporary folder and check
 * its result and error text.
 */
#include "engine/platform/SaveDirectory.h"

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Sets or unsets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // Copied at once, because the setenv or unsetenv below may invalidate the pointer from getenv.
    // If the variable was unset, old_ stays empty and the destructor unsets it again.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Just the pointer is kept, so the name must outlive the guard; string literals do.
  const char* name_;
  std::optional<std::string> old_;
};

// For the inputs, nullopt means unset, while "" means set but empty.
struct DirectoryCase {
  std::optional<std::string> xdgDataHome;
  std::optional<std::string> home;
  std::string expected;
};

TEST(SaveDirectoryTest, FollowsXdgDataHomeElseHome) {
  const DirectoryCase cases[] = {
      {"/data", "/home/ann", "/data/boilerworks"},
      {"/data/", "/home/ann", "/data/boilerworks"},
      {"", "/home/ann", "/home/ann/.local/share/boilerworks"},
      {std::nullopt, "/home/ann", "/home/ann/.local/share/boilerworks"},
      {"relative/data", "/home/ann", "/home/ann/.local/share/boilerworks"},  // XDG: relative is invalid
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(engine::DefaultSaveDirectory(), c.expected) << "XDG_DATA_HOME=" << c.xdgDataHome.value_or("(unset)");
  }
}

TEST(SaveDirectoryTest, WithoutHomeUsesTheUserDatabase) {
  ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home("HOME", std::nullopt);
  const std::string dir = engine::DefaultSaveDirectory();
  // The home folder depends on the account running the test, so only the ending and absoluteness
  // are checked.
  EXPECT_TRUE(dir.ends_with("/.local/share/boilerworks")) << dir;
  EXPECT_TRUE(fs::path(dir).is_absolute()) << dir;
}

TEST(SaveDirectoryTest, EnsureDirectoryCreatesParentsAndAcceptsAnExistingOne) {
  storetest::TempDir temp;
  ASSERT_TRUE(temp.ok());
  const std::string dir = temp.File("a/b/boilerworks");
  std::string error;
  EXPECT_TRUE(engine::EnsureDirectory(dir, &error)) << error;
  EXPECT_TRUE(fs::is_directory(dir));
  // The folder exists now; the call must still succeed and leave the error empty.
  EXPECT_TRUE(engine::EnsureDirectory(dir, &error)) << error;
  EXPECT_TRUE(error.empty());
}

TEST(SaveDirectoryTest, EnsureDirectoryReportsAFileInTheWay) {
  storetest::TempDir temp;
  ASSERT_TRUE(temp.ok());
  storetest::WriteFile(temp.File("file"), "x");
  // Blocks the folder in two ways: the path itself is a file, then its parent is.
  for (const std::string& dir : {temp.File("file"), temp.File("file/below")}) {
    std::string error;
    EXPECT_FALSE(engine::EnsureDirectory(dir, &error)) << dir;
    EXPECT_NE(error.find(dir), std::string::npos) << error;
    // The error pointer is optional: null must still give false.
    EXPECT_FALSE(engine::EnsureDirectory(dir, nullptr));
  }
}

}  // namespace
