// Fixed numbers and names that the story scripts, the companion and the
// mini-games share.
// Scenes, saves and the design bind its names as spelled (TASK_NEXT_NIGHT_BATTAERY_FIND): do not "fix" them.
#pragma once

#include <string_view>

// Holds compile-time values only, as static members, so they are read as Constants::NAME and no
// object is needed. Changing one means rebuilding the code that uses it.
struct Constants {
  static constexpr int KITCHEN_COOKING_GAME_MONEY_AWARD = 200;
  static constexpr int KITCHEN_COOKING_GAME_ENERGY_COST = 1;
  static constexpr int PLAYSTATION_COIN_DROP_GAME_ENERGY_COST = 1;
  static constexpr int PLAYSTATION_KNIFE_HIT_GAME_ENERGY_COST = 2;
  static constexpr int PLAYSTATION_SLOT_MACHINE_GAME_ENERGY_COST = 3;

  static constexpr std::string_view LOCATION_NAME_PLAYER_ROOM = "player_room";
  static constexpr std::string_view LOCATION_NAME_RILO_ROOM = "rilo_room";
  static constexpr std::string_view SPEAKER_ME = "Me";
  static constexpr std::string_view SPEAKER_RILO = "Rilo";

  // Task ids run in groups with gaps between them: 1 to 3, 10 to 12, 27, and 30 to 32. Each id is
  // used once here, and a new one must not repeat any of them.
  static constexpr int TASK_INTRO_GO_TO_HOME = 1;
  static constexpr int TASK_INTRO_FIND_KEY = 2;
  static constexpr int TASK_INTRO_GO_TO_HOME_WITH_KEY = 3;
  static constexpr int TASK_MINI_HOUSE_CLOTHES_CLEAR_ID = 10;
  static constexpr int TASK_MINI_HOUSE_BUY_PRODUCTS_ID = 11;
  static constexpr int TASK_MINI_HOUSE_COOKING = 12;
  static constexpr int TASK_EXPLORE_RILO_HOUSE = 27;
  static constexpr int TASK_NEXT_NIGHT_BATTAERY_FIND = 30;
  static constexpr int TASK_NEXT_NIGHT_PLACE_BATTERY = 31;
  static constexpr int TASK_NEXT_NIGHT_GO_TELEPORT = 32;

  // Purposes of a rewarded ad, kept while the ad plays.
  static constexpr int REWARD_BUTTON_ID_FIND_BATTERY = 1;
  // Continues the numbering of REWARD_BUTTON_ID_FIND_BATTERY despite the other prefix, so the
  // three purposes stay distinct.
  static constexpr int ADS_ID_REWARD_MONEY = 2;
  static constexpr int ADS_ID_REWARD_ENERGY = 3;
};
