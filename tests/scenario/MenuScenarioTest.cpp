// The real menu scene, run headless through the executable.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/scenario/ScenarioRunner.h"

namespace {

// Reads from the first brace to the end of the output, so text before the store is skipped but
// text after it would spoil the parse. Without a brace the result is null, whose keys compare
// unequal to the expected values; malformed JSON gives a discarded value instead of an exception.
nlohmann::json Store(const GameRun& run) {
  const auto start = run.out.find('{');
  if (start == std::string::npos) return nlohmann::json();
  return nlohmann::json::parse(run.out.substr(start), nullptr, false);
}

// The data folder depends only on the ScenarioFolder, so launches that share one continue from the
// same save, and separate ones start fresh. The extra arguments come last, which the check for a
// missing value in BadArgumentsAreNamedAndExitWithTwo relies on.
std::vector<std::string> Headless(const ScenarioFolder& folder, std::vector<std::string> more) {
  std::vector<std::string> arguments = {"--headless", "--data-dir", (folder.path / "data").string(), "--dump-store"};
  arguments.insert(arguments.end(), more.begin(), more.end());
  return arguments;
}

}  // namespace

TEST(MenuScenario, ANewGameOnAFreshStoreLoadsTheIntroAndIsRememberedForContinue) {
  ScenarioFolder folder;
  // With nothing stored, AskForNewGame goes straight on without a click; the language test below
  // shows the case where it asks first.
  const auto newGame = folder.Write("new.jsonl", R"({"at": 0.5, "invoke": "SceneLoader.AskForNewGame"})");
  GameRun first = RunGame(folder, Headless(folder, {"--seconds", "4", "--input-script", newGame.string()}));
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_NE(first.log.find("Scene loaded: 0 (MainMenu)"), std::string::npos);
  EXPECT_NE(first.log.find("Scene loaded: 1 (Intro)"), std::string::npos) << first.log;
  EXPECT_EQ(Store(first)["is_new_game_launched"], 1);

  // A later launch continues from the stored flags, here proving the player's room passed.
  const auto prefs = folder.Write("prefs.json", R"({"player_passed_player_room": 1})");
  const auto resume = folder.Write("continue.jsonl", R"({"at": 0.5, "invoke": "SceneLoader.ContinueGame"})");
  GameRun second = RunGame(
      folder, Headless(folder, {"--seconds", "4", "--prefs", prefs.string(), "--input-script", resume.string()}));
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_NE(second.log.find("Scene loaded: 3 (MiniHouse)"), std::string::npos) << second.log;
  // The prefs file of this launch does not carry the flag, so the 1 comes from the first launch's
  // store: --prefs adds to what is saved and does not replace it.
  EXPECT_EQ(Store(second)["is_new_game_launched"], 1);
}

TEST(MenuScenario, EverySceneStartsOnItsOwn) {
  ScenarioFolder folder;
  for (int scene = 0; scene <= 4; ++scene) {
    GameRun run = RunGame(folder, Headless(folder, {"--frames", "5", "--scene", std::to_string(scene)}));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    // The number alone is matched, without the scene's name. The launches share a folder, so each
    // later scene starts on the store the earlier ones left.
    EXPECT_NE(run.log.find("Scene loaded: " + std::to_string(scene)), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  }
}

// Every launch opens on the menu; on a desktop with no remote configuration file
// that is normal and says so in one quiet line.
TEST(MenuScenario, ALaunchOnADesktopLogsNothingAlarming) {
  ScenarioFolder folder;
  GameRun run = RunGame(folder, Headless(folder, {"--frames", "30"}));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  for (const char* alarming : {"[error]", "[warning]", "Fetch encountered an error.", "Fetch failed"})
    EXPECT_EQ(run.log.find(alarming), std::string::npos) << alarming << " in\n" << run.log;
  // Shows that the missing file was noticed at all; the checks for absent words above would also
  // pass on an empty log.
  EXPECT_NE(run.log.find("[info] Remote configuration: no "), std::string::npos) << run.log;
}

TEST(MenuScenario, TheSameInputGivesTheSameStore) {
  // Two folders are needed: in a shared one the second run would start from the first one's save
  // and the comparison would prove nothing.
  ScenarioFolder first, second;
  const std::string script = R"({"at": 0.2, "invoke": "SceneLoader.SetCurrentLanguage", "args": ["ru"]})"
                             "\n"
                             R"({"at": 0.5, "invoke": "SceneLoader.NewGame"})";
  const auto a = first.Write("s.jsonl", script);
  const auto b = second.Write("s.jsonl", script);
  GameRun runA = RunGame(first, Headless(first, {"--seconds", "3", "--seed", "7", "--input-script", a.string()}));
  GameRun runB = RunGame(second, Headless(second, {"--seconds", "3", "--seed", "7", "--input-script", b.string()}));
  ASSERT_EQ(runA.exitCode, 0) << runA.log;
  EXPECT_EQ(Store(runA), Store(runB));
  // Keeps the equality above from being met by two stores that both lack the script's effect.
  EXPECT_EQ(Store(runA)["language"], "ru");
}

TEST(MenuScenario, TheLanguageChosenAtOneLaunchOutlivesANewGameAtTheNext) {
  ScenarioFolder folder;
  // The language is set before the new game is asked for. This launch has progress from the prefs
  // and no click on the question, so the old game stays, as the checks on stores[0] expect.
  const auto choose =
      folder.Write("choose.jsonl", R"({"at": 0.2, "invoke": "SceneLoader.SetCurrentLanguage", "args": ["ru"]})"
                                   "\n"
                                   R"({"at": 0.5, "invoke": "SceneLoader.AskForNewGame"})");
  // The second launch asks before replacing the game, and the player accepts.
  const auto replace = folder.Write("replace.jsonl", R"({"at": 0.5, "invoke": "SceneLoader.AskForNewGame"})"
                                                     "\n"
                                                     R"({"at": 1.0, "click": "YesButton"})");
  // An empty script is valid and plays no events, so the third launch shows only what was saved.
  const auto idle = folder.Write("idle.jsonl", "");
  const auto progress = folder.Write("progress.json", R"({"player_passed_tamagochi": 1})");
  std::vector<nlohmann::json> stores;
  for (const auto& script : {choose, replace, idle}) {
    std::vector<std::string> arguments = {"--seconds", "4", "--input-script", script.string()};
    // Only the first launch gets the progress. Passing it again would put player_passed_tamagochi
    // back into the store and hide the wipe that stores[1] is checked for.
    if (stores.empty()) arguments.insert(arguments.end(), {"--prefs", progress.string()});
    const GameRun run = RunGame(folder, Headless(folder, arguments));
    ASSERT_EQ(run.exitCode, 0) << run.log;
    stores.push_back(Store(run));
  }
  EXPECT_EQ(stores[0]["language"], "ru");
  EXPECT_EQ(stores[0]["player_passed_tamagochi"], 1);
  EXPECT_FALSE(stores[1].contains("player_passed_tamagochi")) << "the second launch wiped the game";
  EXPECT_EQ(stores[1]["is_new_game_launched"], 1);
  EXPECT_EQ(stores[1]["language"], "ru") << "the wipe kept the language in use";
  EXPECT_EQ(stores[2]["language"], "ru");
}

// Whether `later` shows in the log after `first`.
bool LoggedInOrder(const GameRun& run, const std::string& first, const std::string& later) {
  // The second search starts behind the end of the first match, so an earlier occurrence of the
  // later text does not count. If the first text is missing the answer is false.
  const auto at = run.log.find(first);
  return at != std::string::npos && run.log.find(later, at + first.size()) != std::string::npos;
}

TEST(MenuScenario, FromPauseOrGameOverTheMenuStartsANewGameOrContinues) {
  struct Route {
    const char* name;
    std::string toMenu;  // the script up to the menu
    // Also the time of the SceneLoader call added to the script, so it must come after the click
    // that leads to the menu.
    double menuAt;       // when the menu is open
  };
  const std::vector<Route> routes = {
      {"pause",
       R"({"at": 1.0, "key_down": "Escape"})"
       "\n"
       R"({"at": 1.1, "key_up": "Escape"})"
       "\n"
       R"({"at": 1.5, "click": "MainMenu"})"
       "\n",
       2.0},
      // The game-over panel comes 4 s after the blow and stops the clock.
      {"game over",
       R"({"at": 1.0, "invoke": "GameCanvas.Show_GameOverPanel"})"
       "\n"
       R"({"at": 5.5, "click": "MainMenu"})"
       "\n",
       6.0},
  };
  struct Choice {
    const char* method;
    const char* scene;  // what the menu loads, with the player's room passed
  };
  for (const Route& route : routes) {
    for (const Choice& choice :
         {Choice{"NewGame", "Scene loaded: 1 (Intro)"}, Choice{"ContinueGame", "Scene loaded: 2 (PlayerRoom)"}}) {
      // Names the route and the choice in any failure, since the four runs share the same checks.
      SCOPED_TRACE(std::string(route.name) + " then " + choice.method);
      ScenarioFolder folder;
      // With player_passed_intro set, ContinueGame leads to scene 2; the first test shows
      // player_passed_player_room leading to scene 3.
      const auto prefs = folder.Write("prefs.json", R"({"player_passed_intro": 1, "is_new_game_launched": 1})");
      // to_string writes the time as 2.000000, which is a valid JSON number. For the pause route
      // and NewGame the last line reads {"at": 2.000000, "invoke": "SceneLoader.NewGame"}.
      const auto script = folder.Write("route.jsonl", route.toMenu + R"({"at": )" + std::to_string(route.menuAt) +
                                                          R"(, "invoke": "SceneLoader.)" + choice.method + "\"}\n");
      // The menu waits 1.5 s before loading and 0.2 s after: 3 s are plenty.
      const GameRun run =
          RunGame(folder, Headless(folder, {"--scene", "2", "--prefs", prefs.string(), "--seconds",
                                            std::to_string(route.menuAt + 3), "--input-script", script.string()}));
      ASSERT_EQ(run.exitCode, 0) << run.log;
      // The order matters: the run starts with --scene 2, so "Scene loaded: 2 (PlayerRoom)" can be
      // in the log before the menu opens, and a plain search would accept a ContinueGame that did
      // nothing.
      EXPECT_TRUE(LoggedInOrder(run, "Scene loaded: 0 (MainMenu)", choice.scene)) << run.log;
    }
  }
}

TEST(CommandLine, BadArgumentsAreNamedAndExitWithTwo) {
  ScenarioFolder folder;
  const auto badPrefs = folder.Write("bad.json", R"({"Money": true})");
  const auto badScript = folder.Write("bad.jsonl", R"({"at": 1, "press": "W"})");
  // Each entry holds the arguments and a part of the message expected. A lone "--seconds" lacks
  // its value only because Headless puts it at the very end. "0x720" has the right form but no
  // width, and "1280x" lacks the height.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--frames", "ten"}, "--frames"},
      {{"--scene", "7"}, "--scene"},
      {{"--seconds"}, "--seconds needs a value"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--window", "big"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "0x720"}, "--window needs WIDTHxHEIGHT"},
      {{"--window", "1280x"}, "--window needs WIDTHxHEIGHT"},
      {{"--prefs", (folder.path / "missing.json").string()}, "missing.json"},
      {{"--prefs", badPrefs.string()}, "key 'Money'"},
      {{"--input-script", badScript.string()}, "bad.jsonl:1: unknown event \"press\""},
  };
  for (const auto& [arguments, message] : cases) {
    GameRun run = RunGame(folder, Headless(folder, arguments));
    // An expectation rather than an assertion, so one wrong case does not hide the rest; the
    // option's name tells which one it was.
    EXPECT_EQ(run.exitCode, 2) << arguments.front();
    EXPECT_NE(run.log.find(message), std::string::npos) << run.log;
  }
}

TEST(CommandLine, ARefusedContentFileExitsWithThreeAfterItsError) {
  ScenarioFolder folder;
  const auto content = folder.path / "content";
  std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  // Written over the copy's own menu. The JSON is well formed and only the component class is
  // unknown, so the refusal comes from what the scene says, and the error has to name both the
  // file and the object.
  folder.Write("content/scenes/MainMenu.json", R"({"objects": [{"name": "Menu", "components": [{"class": "Nope"}]}]})");
  GameRun run =
      RunGame(folder, Headless(folder, {"--frames", "3"}), "RILO_CONTENT_DIR=" + Quote(content.string()) + " ");
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_NE(run.log.find("MainMenu.json"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("'Menu'"), std::string::npos) << run.log;
}

TEST(CommandLine, ADamagedSaveIsSetAsideAndTheGameStartsFresh) {
  ScenarioFolder folder;
  folder.Write("data/settings.db", "this is not a database, just some bytes that got written here");
  GameRun run = RunGame(folder, Headless(folder, {"--frames", "3"}));
  EXPECT_EQ(run.exitCode, 0) << run.log;
  // The damage is reported as an error although the exit status is 0: losing the save does not
  // stop the game.
  EXPECT_NE(run.log.find("[error]"), std::string::npos);
  // The file may carry any ending after "settings.db.damaged", so the folder is searched by
  // prefix. It proves that the old bytes were moved aside under another name and not just
  // overwritten.
  bool setAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path / "data"))
    setAside |= entry.path().filename().string().starts_with("settings.db.damaged");
  EXPECT_TRUE(setAside);
  // Only what a first run writes: the sound switches' defaults.
  EXPECT_EQ(Store(run), (nlohmann::json{{"music_on", 1}, {"sound_on", 1}}));
}
