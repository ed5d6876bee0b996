#include "game/minigames/ConsoleGame.h"

#include <algorithm>
#include <cmath>

#include "engine/core/CheckedNumber.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/AdvancedGameManager.h"
#include "game/roomflow/GameManager.h"

namespace minigames {

void LoadBalances(const std::vector<Balance>& balances) {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  for (std::size_t i = 0; i < balances.size(); ++i) {
    const Balance& balance = balances[i];
    if (store.HasKey(balance.key)) {
      *balance.total = store.GetInt(balance.key);
      continue;
    }
    *balance.total = balance.missing;
    store.SetInt(balance.key, balance.missing);
    if (i == 0) store.Save();
  }
  store.Save();
}

void Show(const Balance& balance, int value) {
  if (balance.display && *balance.display) (*balance.display)->SetText(std::to_string(value));
}

engine::Routine CountUp(std::vector<Balance> balances, bool onlyChanged) {
  for (double elapsed = 0; elapsed < COUNT_UP_SECONDS; elapsed += engine::Time::DeltaTime()) {
    co_await engine::EndOfFrame{};
    const double t = std::clamp(elapsed * 2, 0.0, 1.0);
    for (const Balance& balance : balances) {
      if (onlyChanged && *balance.total == *balance.previous) continue;
      const double shown = *balance.previous + (*balance.total - *balance.previous) * t;
      Show(balance, static_cast<int>(std::floor(shown)));
    }
  }
  engine::SettingsStore& store = engine::SettingsStore::Main();
  for (const Balance& balance : balances) {
    *balance.previous = *balance.total;
    Show(balance, *balance.total);
  }
  // The money and the energy of one round in one commit.
  engine::SettingsStore::Batch round(store);
  for (const Balance& balance : balances) {
    store.SetInt(balance.key, *balance.total);
    store.Save();
  }
}

void FollowTheEconomy(const engine::Component& game, std::function<std::vector<Balance>()> balances,
                      std::function<void()> refresh) {
  const auto follow = [balances, refresh](const char* key) {
    return [balances, refresh, key](int amount) {
      for (const Balance& balance : balances()) {
        if (balance.key != key) continue;
        *balance.total = engine::checked::SaturatingAdd(*balance.total, amount);
        *balance.previous = *balance.total;
        Show(balance, *balance.total);
      }
      if (refresh) refresh();
    };
  };
  AdvancedGameManager::OnEnergyChanged.Subscribe(&game, follow("Energy"));
  AdvancedGameManager::OnMoneyChanged.Subscribe(&game, follow("Money"));
}

void CloseConsoleGame(const engine::Component& caller) {
  if (GameManager* room = caller.GetWorld().FindFirst<GameManager>()) room->ClosePlayStationGameStarted();
}

std::string TextureOf(const std::string& sprite) { return sprite.empty() ? "" : "minigames/" + sprite + ".png"; }

}  // namespace minigames
