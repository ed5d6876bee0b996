#include "app/bot/AutoplayVisits.h"

#include "app/bot/AutoplaySkinShop.h"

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

constexpr const char* HOUSE = "RiloRoom";
constexpr int HOUSE_DAY = 27;  // the day's task, given while the countdown runs
constexpr const char* SHOP_WINDOW = "HUD/Inventory";
constexpr const char* POSTERS_TAB = "HUD/Inventory/Frame/TabPosters";
constexpr const char* FIRST_POSTER = "HUD/Inventory/Frame/Posters/*";

// In the street, the key found: the seller's meeting lines, then his shop, its posters' tab
// and the first poster bought.
AutoplayVisit Seller() {
  return {"the seller",
          "Intro",
          3,
          {Step(Kind::Use, "Seller/Man", SHOP_WINDOW), Step(Kind::Click, POSTERS_TAB, ""),
           Step(Kind::Click, FIRST_POSTER, "", "poster bought"),
           Step(Kind::Click, "HUD/Inventory/Frame/Close", "", "", std::string("!") + SHOP_WINDOW)},
          {"HUD/Inventory/Frame/Close"}};
}

// In the room, the tool panel's building tool, the posters' tab, the poster bought, hung.
AutoplayVisit Poster() {
  return {"the poster",
          "PlayerRoom",
          41,
          {Step(Kind::Tools, "", "HUD/ToolPanel"), Step(Kind::Click, "HUD/ToolPanel/ButtonBuild", SHOP_WINDOW),
           Step(Kind::Click, POSTERS_TAB, ""), Step(Kind::Click, FIRST_POSTER, "HUD/LocatingInfo"),
           Step(Kind::Hang, "", "", "poster hung")},
          {"HUD/LocatingInfo/Touch/CancelButton", "HUD/Inventory/Frame/Close", "HUD/ToolPanel/Close"},
          true};
}

AutoplayVisit Console() {
  AutoplayVisit visit{"the console", HOUSE, HOUSE_DAY, {Step(Kind::Use, CONSOLE, CONSOLE_MENU)}, {}};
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
          HOUSE,
          HOUSE_DAY,
          {Step(Kind::Use, "Kitchen/CookingSpot", "HUD/CookingGame"), Step(Kind::Click, "HUD/CookingGame/Start", ""),
           Step(Kind::Cut, "", "", "cooking game played")},
          {"HUD/CookingGame/Close"}};
}

AutoplayVisit PauseMenu() {
  return {
      "the pause menu",
      HOUSE,
      HOUSE_DAY,
      {Step(Kind::Pause, "", "HUD/Pause"), Step(Kind::Click, "HUD/Pause/Settings", "HUD/Settings", "settings opened"),
       Step(Kind::Click, "HUD/Settings/Close", "HUD/Pause"),
       Step(Kind::Click, "HUD/Pause/Achievements", ACHIEVEMENTS_WINDOW, "achievements opened"),
       Step(Kind::Click, "HUD/Pause/Continue", "", "pause menu left")},
      {"HUD/Settings/Close", "HUD/Pause/Continue"}};
}

}  // namespace

AutoplayVisits::AutoplayVisits() : _visits{Seller(), Poster(), SkinShop(), Console(), Kitchen(), PauseMenu()} {}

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
  while (!Done() && _visits[_visit].needsTheOneBefore) ++_visit;
}
