// A click lands on the topmost thing only: the rating dialog opened over the paused
// game takes the click, and the pause menu's buttons beneath it (Restart under
// "Never", Quit under "Later") are not pressed by it.
#include <gtest/gtest.h>

#include "tests/scenario/RunOutput.h"
#include "tests/scenario/ScenarioRunner.h"

TEST(TopmostClickScenario, AClickOnTheRatingDialogOverThePauseMenuPressesOnlyTheDialog) {
  for (const char* answer : {"NeverButton", "LaterButton"}) {
    SCOPED_TRACE(answer);
    ScenarioFolder folder;
    const auto script = folder.Write("play.jsonl", std::string(R"({"at": 1.0, "key_down": "Escape"}
{"at": 1.05, "key_up": "Escape"}
{"at": 1.5, "invoke": "DesktopReviewProvider.RateAndReview"}
{"at": 2.0, "click": ")") + answer + "\"}\n");
    const GameRun run =
        RunGame(folder, {"--headless", "--scene", "2", "--seconds", "3", "--data-dir", (folder.path / "data").string(),
                         "--input-script", script.string(), "--dump-objects"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json dump = scenario::LastDump(run, true);
    ASSERT_TRUE(dump.is_object()) << "the game quit under the dialog\n" << run.log;
    EXPECT_FALSE(bool(scenario::FindObject(dump, "Services/ServicesCanvas/RatingDialog")["active"]));
    EXPECT_TRUE(bool(scenario::FindObject(dump, "HUD/Pause")["active"])) << "the pause menu stays, untouched";
    std::size_t loads = 0;
    for (std::size_t at = run.log.find("Scene loaded"); at != std::string::npos;
         at = run.log.find("Scene loaded", at + 1))
      ++loads;
    EXPECT_EQ(loads, 1u) << "Restart was not pressed";
  }
}
