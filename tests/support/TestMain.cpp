#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/KeyValueStore.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on warnings through LogCapture; the rest of the console stays quiet.
  engine::SetMinimumLogLevel(engine::LogLevel::Warning);
  // No test may read or write the player's real saves and settings: every binary gets a
  // fresh data folder of its own, removed at the end.
  std::filesystem::path data = std::filesystem::temp_directory_path() /
                               ("kestrow-test-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  engine::SetDataFolderOverride(data);
  ::setenv("KESTROW_DATA_DIR", data.c_str(), 1);  // still there if a test clears the override
  engine::BindDefaultKeyValueStore(data);
  int result = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return result;
}
