#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests assert on warnings through LogCapture; the rest of the console stays quiet.
  engine::SetMinimumLogLevel(engine::LogLevel::Warning);
  return RUN_ALL_TESTS();
}
