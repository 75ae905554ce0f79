// A quiet console (the simulator's: errors only) still says when the player's files were touched.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(Log, WarningsAboutThePlayersFilesShowWhateverTheMinimumLevel) {
  SetMinimumLogLevel(LogLevel::Error);
  ::testing::internal::CaptureStderr();
  LogWarning("an ordinary warning");
  LogFileWarning("Save file x.json could not be read; kept it as x.json.corrupt-1");
  LogError("an error");
  const std::string printed = ::testing::internal::GetCapturedStderr();
  SetMinimumLogLevel(LogLevel::Warning);  // what the test binaries run with
  EXPECT_EQ(printed.find("ordinary"), std::string::npos) << printed;
  EXPECT_NE(printed.find("[warning] Save file x.json could not be read; kept it as x.json.corrupt-1"),
            std::string::npos)
      << printed;
  EXPECT_NE(printed.find("[error] an error"), std::string::npos) << printed;
}

}  // namespace
}  // namespace engine
