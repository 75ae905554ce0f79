/*
 * Checks the order in which DataFolder chooses its folder: the override, then KESTROW_DATA_DIR,
 * then XDG_DATA_HOME, then the default under HOME. Each source points at a different place inside
 * one temporary folder, so the result shows which source won. Environment and override belong to
 * the whole process, so ScopedEnv and TearDown put them back.
 */
#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/engine/storage/StorageTestFolder.h"

namespace engine {
namespace {

using storage_test::TempFolder;

// Sets or unsets one environment variable for the length of a scope, then puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied before Apply runs, because setenv may invalidate the text getenv
    // points to.
    if (const char* old = std::getenv(name)) old_ = old;
    Apply(value);
  }
  ~ScopedEnv() { Apply(old_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value) ::setenv(name_, value->c_str(), 1);
    else ::unsetenv(name_);
  }
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

class DataFolderTest : public ::testing::Test {
 protected:
  void TearDown() override { ClearDataFolderOverride(); }
  TempFolder dir;
};

TEST_F(DataFolderTest, OverrideThenEnvironmentThenPlatformDefault) {
  const auto root = dir.path();
  ScopedEnv env("KESTROW_DATA_DIR", (root / "env").string());
  ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").string());
  ScopedEnv home("HOME", (root / "home").string());

  SetDataFolderOverride(root / "flag" / "nested");
  EXPECT_EQ(DataFolder(), root / "flag" / "nested");
  EXPECT_TRUE(std::filesystem::is_directory(root / "flag" / "nested")) << "created when missing";

  ClearDataFolderOverride();
  EXPECT_EQ(DataFolder(), root / "env");
  EXPECT_TRUE(std::filesystem::is_directory(root / "env"));

#if !defined(__EMSCRIPTEN__)
  {
    ScopedEnv emptyEnv("KESTROW_DATA_DIR", "");  // empty counts as unset
    EXPECT_EQ(DataFolder(), root / "xdg" / "kestrow");
    {
      ScopedEnv relativeXdg("XDG_DATA_HOME", "relative/data");  // invalid by the XDG rules
      EXPECT_EQ(DataFolder(), root / "home" / ".local" / "share" / "kestrow");
    }
    ScopedEnv noXdg("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(DataFolder(), root / "home" / ".local" / "share" / "kestrow");
    EXPECT_TRUE(std::filesystem::is_directory(root / "home" / ".local" / "share" / "kestrow"));
  }
#endif

  SetDataFolderOverride({});  // an empty override is no override
  // The inner scopes have ended and restored KESTROW_DATA_DIR, so the environment folder wins
  // again.
  EXPECT_EQ(DataFolder(), root / "env");
}

}  // namespace
}  // namespace engine
