#include "game/hud/HudClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/hud/FloatingArrow.h"
#include "game/hud/FoodDrinkList.h"
#include "game/hud/GameOverScreen.h"
#include "game/hud/HintLines.h"
#include "game/hud/MapScreen.h"
#include "game/hud/MapTaskMarker.h"
#include "game/hud/MarkerUIFollow.h"
#include "game/hud/Minimap.h"
#include "game/hud/MoneyCounters.h"
#include "game/hud/NoteReader.h"
#include "game/hud/OffScreenIndicator.h"
#include "game/hud/PauseMenu.h"
#include "game/hud/ScannerMonitor.h"
#include "game/hud/ScreenEffects.h"
#include "game/hud/ShopWindow.h"
#include "game/hud/StatusBars.h"
#include "game/hud/TargetPointer.h"
#include "game/hud/UIPanelSlide.h"
#include "game/hud/UIShaker.h"
#include "game/hud/WarningPanel.h"

void RegisterHudClasses() {
  engine::ClassRegistry& registry = engine::ClassRegistry::Global();
  registry.Add<OffScreenIndicator>("OffScreenIndicator");
  registry.Add<MarkerUIFollow>("MarkerUIFollow");
  registry.Add<TargetPointer>("TargetPointer");
  registry.Add<Minimap>("Minimap");
  registry.Add<MapTaskMarker>("MapTaskMarker");
  registry.Add<ScannerMonitor>("ScannerMonitor");
  registry.Add<FloatingArrow>("FloatingArrow");
  registry.Add<UIShaker>("UIShaker");
  registry.Add<UIPanelSlide>("UIPanelSlide");
  // The canvas's panels, each on its own object under the HUD.
  registry.Add<PauseMenu>("PauseMenu");
  registry.Add<GameOverScreen>("GameOverScreen");
  registry.Add<MapScreen>("MapScreen");
  registry.Add<WarningPanel>("WarningPanel");
  registry.Add<HintLines>("HintLines");
  registry.Add<MoneyCounters>("MoneyCounters");
  registry.Add<StatusBars>("StatusBars");
  registry.Add<NoteReader>("NoteReader");
  registry.Add<ShopWindow>("ShopWindow");
  registry.Add<ScreenEffects>("ScreenEffects");
  registry.Add<FoodDrinkList>("FoodDrinkList");
}
