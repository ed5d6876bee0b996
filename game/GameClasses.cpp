#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/core/AppSettings.h"
#include "game/core/GameData.h"
#include "game/core/Kernel.h"
#include "game/launch/IntroGameManager.h"
#include "game/launch/SceneLoader.h"
#include "game/services/AchievementItem.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/RemoteSettings.h"

void RegisterGameClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  // core
  registry.Add<AppSettings>("AppSettings");
  registry.Add<GameData>("GameData");
  registry.Add<Kernel>("Kernel");
  // launch
  registry.Add<SceneLoader>("SceneLoader");
  registry.Add<IntroGameManager>("IntroGameManager");
  // services
  registry.Add<RemoteSettings>("RemoteSettings");
  registry.Add<AnalyticManager>("AnalyticManager");
  registry.Add<AchievementItem>("AchievementItem");
  registry.Add<AchievementsController>("AchievementsController");
}
