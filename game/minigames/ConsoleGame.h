// What the three console games share: their balances, kept in memory and written
// straight to the settings store by a short count-up on the displays, and closing
// through the room's manager.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace minigames {

// One balance of a game: its stored key, the value written when the key is missing,
// and the game's own fields for it.
struct Balance {
  std::string key;
  int missing = 0;
  int* total = nullptr;
  int* previous = nullptr;
  engine::Ref<engine::Text>* display = nullptr;  // may hold nothing: the balance is not shown
};

constexpr double COUNT_UP_SECONDS = 0.5;

// Reads every balance, in order; a missing key gets its missing value, stored (the
// first one saved at once, as the game's money must never be lost). Saves at the end.
void LoadBalances(const std::vector<Balance>& balances);
void Show(const Balance& balance, int value);
// The displays run from the previous values to the totals in COUNT_UP_SECONDS (after
// each drawn frame; `onlyChanged` leaves equal ones alone), then take the totals, and
// each key is stored and saved in order. This is the only write of a game's balances.
engine::Routine CountUp(std::vector<Balance> balances, bool onlyChanged);

// An offer that pays while a game is open (an energy or money video) is the player's to
// use at once: the game adds what the economy paid to its balance of the same key
// ("Energy", "Money") and shows it, then `refresh` lets the game's buttons follow. The
// economy has stored the payment; the game's own next count-up stores the same total.
// The subscriptions end with `game`.
void FollowTheEconomy(const engine::Component& game, std::function<std::vector<Balance>()> balances,
                      std::function<void()> refresh);

// Asks the room's GameManager to close the game; without one nothing happens.
void CloseConsoleGame(const engine::Component& caller);

// A picture named once for both drawings: a user-interface sprite of content/sprites,
// and the same file as a texture of the world's screens (content/textures/minigames).
std::string TextureOf(const std::string& sprite);

}  // namespace minigames
