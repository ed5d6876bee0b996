#include "game/GameModule.h"

#include "game/GameClasses.h"
#include "game/core/AdvancedGameManager.h"
#include "game/launch/SceneList.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"
#include "game/settings/VolumeSliders.h"

namespace game {

void RegisterClasses() { RegisterGameClasses(); }

std::vector<engine::SceneInfo> Scenes() { return GameSceneList(); }

void Start(const RunOptions& options) {
  ServiceSettings::Instance().Load(options.dataDirectory);
  RemoteConfig::Instance().Reset(options.dataDirectory);
  AnalyticsActivator::Activate();
  VolumeSliders::ApplyStored();  // the player's volumes hold from the menu on, before any settings panel opens
  AdvancedGameManager::ForcedControllerType =
      options.touchControls ? std::optional(ControllerType::Mobile) : std::nullopt;
}

}  // namespace game
