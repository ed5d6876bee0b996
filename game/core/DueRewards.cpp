#include "game/core/DueRewards.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace {

std::string KeyOf(int taskId) { return DueRewards::KEY_PREFIX + std::to_string(taskId); }

// Every scene starts a player with no stored money at 0 coins.
constexpr int MONEY_WHEN_MISSING = 0;

}  // namespace

void DueRewards::Owe(engine::SettingsStore& store, int taskId, int coins) {
  // A reusable task done again before its last coins were paid owes both.
  if (coins > 0) store.SetInt(KeyOf(taskId), engine::checked::SaturatingAdd(store.GetInt(KeyOf(taskId)), coins));
}

std::optional<int> DueRewards::Owed(const engine::SettingsStore& store, int taskId) {
  const std::string key = KeyOf(taskId);
  if (!store.HasKey(key)) return std::nullopt;
  return store.GetInt(key);
}

void DueRewards::Forget(engine::SettingsStore& store, int taskId) { store.DeleteKey(KeyOf(taskId)); }

long long DueRewards::PayAll(engine::SettingsStore& store) {
  const std::vector<std::string> keys = store.KeysStartingWith(KEY_PREFIX);
  if (keys.empty()) return 0;
  engine::SettingsStore::Batch batch(store);
  long long paid = 0;
  for (const std::string& key : keys) {
    // A value edited by hand below 0 would take money away: only what is owed is paid.
    const int coins = std::max(store.GetInt(key), 0);
    const long long money = static_cast<long long>(store.GetInt("Money", MONEY_WHEN_MISSING)) + coins;
    store.SetInt("Money", static_cast<int>(std::min<long long>(money, INT_MAX)));
    store.SetInt("money_total_count", engine::checked::SaturatingAdd(store.GetInt("money_total_count"), coins));
    store.DeleteKey(key);
    paid += coins;
  }
  store.Save();
  engine::Log::Info("Paid ", paid, " coins of task rewards that were due when the game last stopped");
  return paid;
}
