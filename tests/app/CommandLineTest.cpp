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
