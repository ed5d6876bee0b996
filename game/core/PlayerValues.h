// The player's stored balances and profile name, mirrored for the HUD and shops.
#pragma once

#include <cstdint>
#include <string>

struct PlayerValues {
  float Health = 0;  // not used by the game
  std::int32_t Money = 0;
  std::int32_t Energy = 0;
  std::string Name;
};
