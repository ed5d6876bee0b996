// The bot (--autoplay) plays from a fresh store by the player's inputs alone: through
// the menu, the prologue, the player's room and the mini house to Rilo's house, and
// there through the first visit and the nights to the third survived; its run replays
// from its own recording, and where a player would be stuck it says so and exits with
// status 7.
#include <gtest/gtest.h>

#include "tests/scenario/ScenarioRunner.h"

namespace {

constexpr int EXIT_STUCK = 7;

std::string StoreLine(const GameRun& run) {
  std::istringstream lines(run.out);
  std::string line, last;
  while (std::getline(lines, line))
    if (!line.empty()) last = line;
  return last;
}

// The frame of the last event in a recording of frame-stamped lines.
int LastFrame(const std::string& recording) {
  const std::string stamp = "{\"frame\":";
  const std::size_t at = recording.rfind(stamp);
  return at == std::string::npos ? 0 : std::stoi(recording.substr(at + stamp.size()));
}

}  // namespace

// Both control schemes, on two seeds, one in Russian: the bot reads no text. In the room
// it charges the batteries (an ad comes between; by touch the charger offers the interact
// button as an item does), takes the drawer's key, the pocket money from the drawer and
// plays on the phone; in the mini house it drags the clothes into the bin, buys the
// products and cuts the vegetables; in Rilo's house it lives through the first visit to
// the first morning, then through two more nights: the day's countdown, four batteries
// found and charged each night (the charger emptied at nightfall takes the next set),
// Rilo hidden from (caught, it restarts the night as a player would) and the teleport. Beside
// the story it buys a poster from the seller in the street and hangs it on a wall of the room,
// and on the first day in Rilo's house, while the countdown runs, plays each console game
// once, cooks in the kitchen and opens the pause menu's settings and achievements.
TEST(AutoplayScenario, FromAFreshStoreItPlaysThePrologueTheRoomTheMiniHouseAndThreeNights) {
  struct Run {
    const char* seed;
    const char* controls;
    const char* language;
  };
  for (const Run& play : {Run{"1", "desktop", "en"}, Run{"2", "mobile", "ru"}}) {
    SCOPED_TRACE(std::string(play.controls) + ", seed " + play.seed + ", " + play.language);
    ScenarioFolder folder;
    const auto prefs = folder.Write("prefs.json", std::string("{\"language\": \"") + play.language + "\"}");
    const GameRun run = RunGame(folder, {"--headless", "--autoplay", "--autoplay-until", "night:3", "--seed", play.seed,
                                         "--controls", play.controls, "--prefs", prefs.string(), "--data-dir",
                                         (folder.path / "data").string(), "--dump-store"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("Autoplay: gave up"), std::string::npos) << run.log;
    std::vector<std::string> milestones = {"scene Intro",      "scene PlayerRoom", "scene MiniHouse", "scene RiloRoom",
                                           "night 1 survived", "night 2 survived", "night 3 survived"};
    for (int task : {1, 2, 3, 41, 42, 43, 44, 45, 46, 10, 11, 12, 20, 21, 22, 23, 24, 25, 27, 30, 31, 32})
      milestones.push_back("task " + std::to_string(task) + " done");
    for (const char* visit :
         {"console game KnifeHit played", "console game CoinDrop played", "console game SlotMachine played",
          "the console visited", "cooking game played", "the kitchen visited", "settings opened", "achievements opened",
          "the pause menu visited"})
      milestones.push_back(visit);
    for (const char* visit : {"poster bought", "the seller visited", "poster hung", "the poster visited"})
      milestones.push_back(visit);
    for (const std::string& milestone : milestones)
      EXPECT_NE(run.log.find("Autoplay: " + milestone + " at "), std::string::npos) << milestone << "\n" << run.log;
    EXPECT_NE(run.log.find("Autoplay: reached night 3 at "), std::string::npos);
    // Each of the later nights is told, not only the first of each task.
    const std::size_t secondMorning = run.log.find("Autoplay: night 2 survived");
    EXPECT_NE(run.log.find("Autoplay: task 32 done", secondMorning), std::string::npos);
    EXPECT_NE(StoreLine(run).find("\"player_night_enter_count\":2"), std::string::npos) << StoreLine(run);
    for (const char* task : {"\"Task46\":1", "\"Task12\":1", "\"Task25\":1", "\"is_knife_mini_game_played\":1",
                             "\"is_coin_drop_mini_game_played\":1", "\"is_slot_machine_mini_game_played\":1",
                             "\"is_cooking_mini_game_passed\":1"})
      EXPECT_NE(StoreLine(run).find(task), std::string::npos) << task << "\n" << StoreLine(run);
    EXPECT_NE(StoreLine(run).find(std::string("\"language\":\"") + play.language + "\""), std::string::npos);
    EXPECT_NE(StoreLine(run).find("\"PosterSun0_PosX\":"), std::string::npos) << "a poster on the wall";
  }
}

// The bot's run, recorded, is the whole of what it did: played again without the bot it ends the
// same. On desktop the whole run to the third night, hiding from Rilo and restarting when caught;
// by touch, to the player's room.
TEST(AutoplayScenario, ARecordedBotRunReplaysToTheSameStore) {
  struct Run {
    const char* controls;
    std::vector<std::string> until;
    const char* reached;
  };
  for (const Run& play : {Run{"desktop", {"--autoplay-until", "night:3"}, "Autoplay: reached night 3"},
                          Run{"mobile", {"--seconds", "70"}, "Autoplay: scene PlayerRoom"}}) {
    SCOPED_TRACE(play.controls);
    ScenarioFolder folder;
    const std::string recording = (folder.path / "bot.jsonl").string();
    std::vector<std::string> botArguments = {
        "--headless",   "--autoplay",     "--seed",     "1",
        "--controls",   play.controls,    "--data-dir", (folder.path / "bot").string(),
        "--dump-store", "--record-input", recording};
    botArguments.insert(botArguments.end(), play.until.begin(), play.until.end());
    const GameRun bot = RunGame(folder, botArguments);
    ASSERT_EQ(bot.exitCode, 0) << bot.log;
    ASSERT_NE(bot.log.find(play.reached), std::string::npos) << play.reached << "\n" << bot.log;
    // As long as the bot's run: to its last input and the frame after, when it quit.
    const std::string frames = std::to_string(LastFrame(ReadAll(recording)) + 1);
    const bool timed = play.until.front() == "--seconds";
    const GameRun replay =
        RunGame(folder, {"--headless", "--input-script", recording, timed ? "--seconds" : "--frames",
                         timed ? play.until.back() : frames, "--seed", "1", "--controls", play.controls, "--data-dir",
                         (folder.path / "replay").string(), "--dump-store"});
    ASSERT_EQ(replay.exitCode, 0) << replay.log;
    EXPECT_EQ(replay.log.find("Autoplay:"), std::string::npos) << "no bot in the replay";
    EXPECT_EQ(StoreLine(replay), StoreLine(bot));
  }
}

// The prologue's key task pointing at nothing: the bot waits its patience, then tells where and why.
TEST(AutoplayScenario, StuckItSaysWhereOnWhichTaskAndWhatItSawAndExitsWithItsStatus) {
  ScenarioFolder folder;
  const std::filesystem::path content = folder.path / "content";
  std::filesystem::copy(std::filesystem::path(RILO_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  const std::filesystem::path task = content / "templates/Tasks/Intro/intro_find_key.json";
  std::string text = ReadAll(task);
  const std::string marker = "\"MarkerName\": \"IntroKey\"";
  ASSERT_NE(text.find(marker), std::string::npos);
  text.replace(text.find(marker), marker.size(), "\"MarkerName\": \"LostKey\"");
  std::ofstream(task, std::ios::trunc) << text;

  const GameRun run = RunGame(folder,
                              {"--headless", "--autoplay", "--autoplay-patience", "15", "--seed", "1", "--data-dir",
                               (folder.path / "data").string()},
                              "RILO_CONTENT_DIR=" + Quote(content.string()) + " ");
  EXPECT_EQ(run.exitCode, EXIT_STUCK) << run.log;
  for (const char* seen : {"Autoplay: stuck at ", "no progress for 15.0 s", "in scene Intro", "on task 2",
                           "the task's marker 'LostKey', which is not in the scene", "the aim sees"})
    EXPECT_NE(run.log.find(seen), std::string::npos) << seen << "\n" << run.log;
}

TEST(AutoplayScenario, AGoalOrPatienceThatDoesNotFitIsABadArgument) {
  ScenarioFolder folder;
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"--autoplay", "--autoplay-until", "night"},
                                             {"--autoplay", "--autoplay-until", "task:0"},
                                             {"--autoplay", "--autoplay-until", "night:0"},
                                             {"--autoplay", "--autoplay-patience", "0"},
                                             {"--autoplay-until", "task:42"}}) {
    std::vector<std::string> all = {"--headless", "--data-dir", (folder.path / "data").string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const GameRun run = RunGame(folder, all);
    EXPECT_EQ(run.exitCode, 2) << arguments.back() << "\n" << run.log;
  }
}

// The menu's skin shop, on the way to the first morning: with the remote switch on (activated at
// an earlier launch, or fetched from the server's file at this one) the bot goes back to the menu
// once the money buys a skin, buys the first it can afford, puts it on and plays on in Rilo's
// house; with the switch off, or nothing left to buy, it says why and leaves the shop out.
TEST(AutoplayScenario, WithTheSkinButtonShownItBuysASkinFromTheMenuAndRiloWearsIt) {
  constexpr const char* SWITCH_ON = "{\"config_is_show_skin_button\": true}";
  struct Run {
    const char* name;
    const char* controls;
    const char* remoteFile;  // in the data folder; empty: none
    const char* prefs;
    const char* until;
    const char* told;  // the bot's line about the shop
  };
  const std::string everySkinBought =
      "{\"is_rilo_skin_activated_2\": 1, \"is_rilo_skin_activated_3\": 1, "
      "\"is_rilo_skin_activated_4\": 1, \"is_rilo_skin_activated_5\": 1";
  const std::string onlyRoboLeft = everySkinBought + "}";
  const std::string noneLeft = everySkinBought + ", \"is_rilo_skin_activated_6\": 1}";
  for (const Run& play : {
           Run{"activated before", "desktop", "remote_config_active.json", "{}", "night:1",
               "Autoplay: the skin shop visited at "},
           Run{"by touch", "mobile", "remote_config_active.json", "{}", "night:1",
               "Autoplay: the skin shop visited at "},
           Run{"fetched now", "desktop", "remote_config.json", "{}", "night:1", "Autoplay: the skin shop visited at "},
           Run{"switch off", "desktop", "", "{}", "night:1",
               "Autoplay: the visit to the skin shop left out: the menu's skin button is hidden "
               "(config_is_show_skin_button is off)"},
           Run{"every skin bought", "desktop", "remote_config_active.json", noneLeft.c_str(), "night:1",
               "Autoplay: the visit to the skin shop left out: every skin is bought already"},
           // Robo's 1200 is more than the story pays by the first day: it waits, then gives up.
           Run{"too dear", "desktop", "remote_config_active.json", onlyRoboLeft.c_str(), "task:27",
               "money buys no skin (the cheapest left costs 1200)"},
       }) {
    SCOPED_TRACE(play.name);
    ScenarioFolder folder;
    const std::filesystem::path data = folder.path / "data";
    std::filesystem::create_directories(data);
    if (*play.remoteFile) std::ofstream(data / play.remoteFile) << SWITCH_ON;
    const auto prefs = folder.Write("prefs.json", play.prefs);
    const GameRun run =
        RunGame(folder, {"--headless", "--autoplay", "--autoplay-until", play.until, "--seed", "1", "--controls",
                         play.controls, "--prefs", prefs.string(), "--data-dir", data.string(), "--dump-store"});
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(run.log.find("Autoplay: gave up"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find(play.told), std::string::npos) << run.log;
    const bool visited = std::string(play.told).find("visited") != std::string::npos;
    for (const char* milestone : {"skin bought", "skin worn", "skin worn in Rilo's house"})
      EXPECT_EQ(run.log.find(std::string("Autoplay: ") + milestone + " at ") != std::string::npos, visited)
          << milestone << "\n"
          << run.log;
    EXPECT_NE(run.log.find("Autoplay: night 1 survived at "), std::string::npos) << run.log;
    // Mint, the cheapest, bought and worn; nothing worn without the visit.
    const std::string store = StoreLine(run);
    EXPECT_EQ(store.find("\"is_rilo_skin_selected_2\":1") != std::string::npos, visited) << store;
    const bool seeded = std::string(play.prefs) != "{}";
    EXPECT_EQ(store.find("\"is_rilo_skin_activated_2\":1") != std::string::npos, visited || seeded) << store;
  }
}

// The way through the menu is inputs too: the run with the skin shop, recorded, plays again
// without the bot to the same store.
TEST(AutoplayScenario, ARecordedRunThroughTheSkinShopReplaysToTheSameStore) {
  ScenarioFolder folder;
  const std::string recording = (folder.path / "bot.jsonl").string();
  const auto play = [&](const std::string& name, std::vector<std::string> arguments) {
    const std::filesystem::path data = folder.path / name;
    std::filesystem::create_directories(data);
    std::ofstream(data / "remote_config_active.json") << "{\"config_is_show_skin_button\": true}";
    arguments.insert(arguments.end(), {"--headless", "--seed", "1", "--data-dir", data.string(), "--dump-store"});
    return RunGame(folder, arguments);
  };
  // Past the visit (at about 166 s), into the first night.
  const GameRun bot = play("bot", {"--autoplay", "--seconds", "175", "--record-input", recording});
  ASSERT_EQ(bot.exitCode, 0) << bot.log;
  ASSERT_NE(bot.log.find("Autoplay: the skin shop visited at "), std::string::npos) << bot.log;
  const GameRun replay = play("replay", {"--input-script", recording, "--seconds", "175"});
  ASSERT_EQ(replay.exitCode, 0) << replay.log;
  EXPECT_NE(StoreLine(replay).find("\"is_rilo_skin_selected_2\":1"), std::string::npos) << StoreLine(replay);
  EXPECT_EQ(StoreLine(replay), StoreLine(bot));
}
