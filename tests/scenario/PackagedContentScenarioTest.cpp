// The whole game read as a phone's app reads its package, through SDL's file layer: the
// menu, its language tables and a new game's prologue with its stored navigation mesh.
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioRunner.h"

TEST(PackagedContentScenario, ANewGameStartsFromContentReadThroughSdl) {
  ScenarioFolder folder;
  const auto script = folder.Write("new.jsonl", R"({"at": 0.5, "invoke": "SceneLoader.AskForNewGame"})");
  const GameRun run = RunGame(folder,
                              {"--headless", "--seconds", "3", "--data-dir", (folder.path / "data").string(),
                               "--input-script", script.string()},
                              "RILO_PACKAGED_CONTENT=1 ");
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.log.find("through SDL's file layer"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("read from its store"), std::string::npos) << "the baked mesh, through the same reader";
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("[warning]"), std::string::npos) << run.log;
}
