#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {
bool Parse(std::vector<const char*> arguments, CommandLine& options, std::string& error) {
  arguments.insert(arguments.begin(), "rilo");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), options, error);
}
}  // namespace

TEST(CommandLine, VersionAndFullscreenAreRead) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({"--version", "--fullscreen"}, options, error)) << error;
  EXPECT_TRUE(options.version);
  EXPECT_TRUE(options.fullscreen);
  EXPECT_TRUE(VersionLine().starts_with("rilo ")) << VersionLine();
  EXPECT_NE(VersionLine(), "rilo unknown");
}

TEST(CommandLine, HelpNamesTheDataFolderTheLogAndTheEnvironment) {
  const std::string usage = CommandLineUsage();
  for (const char* named : {"settings.db", "rilo.log", "--data-dir", "RILO_CONTENT_DIR", "RILO_VOICES_DIR",
                            "XDG_DATA_HOME", "SDL_AUDIODRIVER", "DISPLAY", "--version", "--fullscreen"})
    EXPECT_NE(usage.find(named), std::string::npos) << named;
}

TEST(CommandLine, TheControlsAndTheDensityAreReadAndABadDensityRefused) {
  CommandLine options;
  std::string error;
  ASSERT_TRUE(Parse({}, options, error)) << error;
  EXPECT_FALSE(options.controls) << "unasked, the device decides";
  EXPECT_EQ(options.density, 0) << "unasked, the display's own";
  ASSERT_TRUE(Parse({"--controls", "desktop", "--density", "2.625"}, options, error)) << error;
  EXPECT_EQ(options.controls, ControlScheme::Desktop);
  EXPECT_FLOAT_EQ(options.density, 2.625f);
  for (const char* bad : {"0", "0.4", "9", "-2", "nan", "two"}) {
    CommandLine refused;
    EXPECT_FALSE(Parse({"--density", bad}, refused, error)) << bad;
    EXPECT_NE(error.find("--density needs a number of pixels per point from 0.5 to 8"), std::string::npos) << error;
  }
  for (const char* named : {"--density", "RILO_PACKAGED_CONTENT"})
    EXPECT_NE(CommandLineUsage().find(named), std::string::npos);
}
