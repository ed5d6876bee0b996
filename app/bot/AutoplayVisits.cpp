#include "app/bot/AutoplayVisits.h"

namespace {

using Kind = AutoplayStep::Kind;

AutoplayStep Step(Kind kind, std::string target, std::string until, std::string milestone = "",
                  std::string skipIf = "") {
  return {kind, std::move(target), std::move(until), std::move(milestone), std::move(skipIf)};
}

constexpr const char* CONSOLE = "RiloRoomThings/Console";
constexpr const char* CONSOLE_MENU = "ConsoleScreen/GameMenu";
// Each console game: its button on the console's menu, and the one that plays a round.
constexpr std::pair<const char*, const char*> CONSOLE_GAMES[] = {
    {"KnifeHit", "HitButton"}, {"CoinDrop", "DropButton"}, {"SlotMachine", "PullButton"}};
constexpr const char* ACHIEVEMENTS_WINDOW = "Services/ServicesCanvas/AchievementsWindow";

AutoplayVisit Console() {
  AutoplayVisit visit{"the console", {Step(Kind::Use, CONSOLE, CONSOLE_MENU)}, {}};
  for (const auto& [game, play] : CONSOLE_GAMES) {
    const std::string menuButton = std::string(CONSOLE_MENU) + "/" + game;
    visit.steps.push_back(Step(Kind::Click, menuButton, play, ""));
    // A round ends in a prize to claim, or (the slot machine's) in nothing won.
    visit.steps.push_back(Step(Kind::Click, play, "ClaimButton|NoWin", ""));
    visit.steps.push_back(Step(Kind::Click, "ClaimButton", "", "", "NoWin"));
    visit.steps.push_back(
        Step(Kind::Click, "CloseButton", CONSOLE_MENU, std::string("console game ") + game + " played"));
  }
  visit.steps.push_back(Step(Kind::Click, std::string(CONSOLE_MENU) + "/Close", "", "console left"));
  visit.wayOut = {"ClaimButton", "CloseButton", std::string(CONSOLE_MENU) + "/Close"};
  return visit;
}

AutoplayVisit Kitchen() {
  return {"the kitchen",
          {Step(Kind::Use, "Kitchen/CookingSpot", "HUD/CookingGame"), Step(Kind::Click, "HUD/CookingGame/Start", ""),
           Step(Kind::Cut, "", "", "cooking game played")},
          {"HUD/CookingGame/Close"}};
}

AutoplayVisit PauseMenu() {
  return {
      "the pause menu",
      {Step(Kind::Pause, "", "HUD/Pause"), Step(Kind::Click, "HUD/Pause/Settings", "HUD/Settings", "settings opened"),
       Step(Kind::Click, "HUD/Settings/Close", "HUD/Pause"),
       Step(Kind::Click, "HUD/Pause/Achievements", ACHIEVEMENTS_WINDOW, "achievements opened"),
       Step(Kind::Click, "HUD/Pause/Continue", "", "pause menu left")},
      {"HUD/Settings/Close", "HUD/Pause/Continue"}};
}

}  // namespace

AutoplayVisits::AutoplayVisits() : _visits{Console(), Kitchen(), PauseMenu()} {}

bool AutoplayVisits::Next() {
  if (Done()) return false;
  if (++_step < _visits[_visit].steps.size()) return false;
  _step = 0;
  ++_visit;
  return true;
}

void AutoplayVisits::GiveUp() {
  _step = 0;
  ++_visit;
}
