#include "game/hud/HudClasses.h"

#include "engine/core/ClassRegistry.h"
#include "game/hud/FloatingArrow.h"
#include "game/hud/MapTaskMarker.h"
#include "game/hud/MarkerUIFollow.h"
#include "game/hud/Minimap.h"
#include "game/hud/OffScreenIndicator.h"
#include "game/hud/ScannerMonitor.h"
#include "game/hud/TargetPointer.h"
#include "game/hud/UIPanelSlide.h"
#include "game/hud/UIShaker.h"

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
}
