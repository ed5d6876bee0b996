#include "game/GameModule.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/GameClasses.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/DueRewards.h"
#include "game/launch/SceneList.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/HttpBatchAnalytics.h"
#include "game/services/HttpClient.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/settings/VolumeSliders.h"

namespace game {

void RegisterClasses() { RegisterGameClasses(); }

std::vector<engine::SceneInfo> Scenes() { return GameSceneList(); }

void Start(const RunOptions& options) {
  DueRewards::PayAll(engine::SettingsStore::Main());
  HttpClient::AllowRequests();
  ServiceSettings::Instance().Load(options.dataDirectory);
  RemoteConfig::Instance().Reset(options.dataDirectory);
  AnalyticsActivator::Activate();
  VolumeSliders::ApplyStored();  // the player's volumes hold from the menu on, before any settings panel opens
  AdvancedGameManager::ForcedControllerType =
      options.touchControls ? std::optional(ControllerType::Mobile) : std::nullopt;
  AdvancedGameManager::TouchScreenChoosesControls = options.controlsByDevice;
}

bool SaveBeforeExit(std::chrono::milliseconds patience) {
  DueRewards::PayAll(engine::SettingsStore::Main());
  bool saved = ServiceSettings::Instance().SaveLocalStoreBeforeExit(patience);
  // The analytics queue lives with the world: once the world is gone, so is the queue, saved here before.
  AnalyticManager* analytics = engine::World::CurrentOrNull() ? AnalyticManager::Instance() : nullptr;
  if (HttpBatchAnalytics* queue = analytics ? analytics->Secondary() : nullptr)
    saved = queue->SaveBeforeExit(patience) && saved;
  return saved;
}

void StopNetwork(std::chrono::milliseconds patience) {
  if (!HttpClient::FinishRequests(patience))
    engine::Log::Warning("The network did not finish within ", patience.count(),
                         " ms of the exit; the requests still in flight are cut off");
}

}  // namespace game
