// Coins the player has earned and not yet been paid. A finished task's coins are shown
// 2 s after its tick, so they are stored as due in the same commit as the task's
// completion, and cleared in the same commit as the money that pays them: a quit
// between the two keeps them due, and the next start (or the exit save) pays them.
// Relies on the settings store only.
#pragma once

#include <optional>

namespace engine {
class SettingsStore;
}

class DueRewards {
 public:
  // "task_reward_due_" + task id: the coins that task's completion owes.
  static constexpr const char* KEY_PREFIX = "task_reward_due_";

  // Records what the task owes; the caller commits it with the completion.
  static void Owe(engine::SettingsStore& store, int taskId, int coins);
  // The coins the task still owes, or nothing when they were paid (or never owed).
  static std::optional<int> Owed(const engine::SettingsStore& store, int taskId);
  static void Forget(engine::SettingsStore& store, int taskId);
  // Pays every reward still due into "Money" and the income total, clearing them in the same
  // commit, without the HUD (no scene may be running); the coins paid.
  static long long PayAll(engine::SettingsStore& store);
};
