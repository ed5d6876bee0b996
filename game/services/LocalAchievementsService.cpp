/*
 * Keeps the highest percentage reported under each name, saves it at once, then queues the answer,
 * which is false only for an empty name.
 */
#include "game/services/LocalAchievementsService.h"

#include <algorithm>

#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/services/ServiceSettings.h"

void LocalAchievementsService::ReportProgress(const std::string& id, double percent, std::function<void(bool)> answer) {
  // A platform service refuses what it does not know; here that is an empty name.
  const bool taken = !id.empty();
  if (taken) {
    engine::SettingsStore& store = ServiceSettings::Instance().LocalServiceStore();
    // The report is clamped to 0..100 and cannot lower what is kept: with 60 stored, 40 leaves 60
    // and 130 gives 100.
    const double kept = std::max(Progress(id), std::clamp(percent, 0.0, 100.0));
    store.SetFloat(KEY_PREFIX + id, static_cast<float>(kept));
    store.Save();
  }
  engine::World::Current().Dispatch().Post([answer = std::move(answer), taken] { answer(taken); });
}

double LocalAchievementsService::Progress(const std::string& id) {
  return ServiceSettings::Instance().LocalServiceStore().GetFloat(KEY_PREFIX + id);
}
