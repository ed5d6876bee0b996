#include "game/GameClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/MediationAdsProvider.h"
#include "game/ads/OfferClasses.h"
#include "game/companion/CompanionClasses.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AppSettings.h"
#include "game/core/GameData.h"
#include "game/core/Kernel.h"
#include "game/core/SoundClasses.h"
#include "game/daynight/DayNightClasses.h"
#include "game/equipment/EquipmentClasses.h"
#include "game/hud/AchievementsButton.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudClasses.h"
#include "game/interaction/InteractionClasses.h"
#include "game/inventory/InventoryClasses.h"
#include "game/launch/IntroGameManager.h"
#include "game/launch/LanguageButton.h"
#include "game/launch/SceneLoader.h"
#include "game/minigames/MiniGameClasses.h"
#include "game/minihouse/MiniHouseClasses.h"
#include "game/player/PlayerClasses.h"
#include "game/roomflow/RoomFlowClasses.h"
#include "game/roomflow/SmartPhone.h"
#include "game/services/AchievementItem.h"
#include "game/services/AchievementItemUI.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/AuthManager.h"
#include "game/services/DesktopReviewProvider.h"
#include "game/services/LocalAuthProvider.h"
#include "game/services/RemoteSettings.h"
#include "game/services/ReviewController.h"
#include "game/settings/ControlsPage.h"
#include "game/settings/ControlsRow.h"
#include "game/settings/PlayerSettingsBlock.h"
#include "game/settings/ScaledText.h"
#include "game/settings/SettingsScript.h"
#include "game/settings/VolumeSliders.h"
#include "game/speech/SpeechClasses.h"
#include "game/tasks/TaskAreasStoodIn.h"
#include "game/tasks/TaskChainResume.h"
#include "game/tasks/TaskClasses.h"
#include "game/tasks/TaskDoneIfGone.h"
#include "game/tasks/TaskDoorsUnlockedScript.h"
#include "game/town/TownClasses.h"

void RegisterGameClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  // core
  registry.Add<AppSettings>("AppSettings");
  registry.Add<GameData>("GameData");
  registry.Add<Kernel>("Kernel");
  registry.Add<AdvancedGameManager>("AdvancedGameManager");
  RegisterSoundClasses();
  // launch
  registry.Add<SceneLoader>("SceneLoader");
  registry.Add<IntroGameManager>("IntroGameManager");
  registry.Add<LanguageButton>("LanguageButton");
  // player
  RegisterPlayerClasses();
  // interaction and inventory
  RegisterInteractionClasses();
  RegisterInventoryClasses();
  RegisterEquipmentClasses();
  // hud
  registry.Add<GameCanvas>("GameCanvas");
  RegisterHudClasses();
  registry.Add<AchievementsButton>("AchievementsButton");
  registry.Add<SettingsScript>("SettingsScript");
  registry.Add<ControlsPage>("ControlsPage");
  registry.Add<ControlsRow>("ControlsRow");
  registry.Add<PlayerSettingsBlock>("PlayerSettingsBlock");
  registry.Add<ScaledText>("ScaledText");
  registry.Add<VolumeSliders>("VolumeSliders");
  // services
  registry.Add<RemoteSettings>("RemoteSettings");
  registry.Add<AnalyticManager>("AnalyticManager");
  registry.Add<ReviewController>("ReviewController");
  registry.Add<AuthManager>("AuthManager");
  registry.Add<LocalAuthProvider>("LocalAuthProvider");
  registry.Add<AdsManager>("AdsManager");
  registry.Add<MediationAdsProvider>("MediationAdsProvider");
  RegisterOfferClasses();
  registry.Add<DesktopReviewProvider>("DesktopReviewProvider");
  registry.Add<AchievementItem>("AchievementItem");
  registry.Add<AchievementsController>("AchievementsController");
  registry.Add<AchievementItemUI>("AchievementItemUI");
  // speech
  RegisterSpeechClasses();
  // tasks
  RegisterTaskClasses();
  // town
  RegisterTownClasses();
  // day and night
  RegisterDayNightClasses();
  // Rilo's room
  RegisterRoomFlowClasses();
  // companion
  RegisterCompanionClasses();
  // the mini house and its slicing game
  RegisterMiniHouseClasses();
  // the player's room
  registry.Add<SmartPhone>("SmartPhone");
  registry.Add<TaskDoorsUnlockedScript>("TaskDoorsUnlockedScript");
  registry.Add<TaskChainResume>("TaskChainResume");
  registry.Add<TaskAreasStoodIn>("TaskAreasStoodIn");
  registry.Add<TaskDoneIfGone>("TaskDoneIfGone");
  // console games
  RegisterMiniGameClasses();
}
