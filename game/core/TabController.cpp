#include "game/core/TabController.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

void TabController::Describe(engine::ClassBuilder<TabController>& c) {
  c.Field("tabCount", &TabController::tabCount).Method("SetTabFront", &TabController::SetTabFrontByPath);
}

void TabController::SetTabFront(engine::SceneObject* tabObject) {
  if (!tabObject) {
    engine::Log::Error("TabController on '", Name(), "': SetTabFront without a tab object; skipped");
    return;
  }
  tabObject->GetTransform().SetSiblingIndex(tabCount);
}

void TabController::SetTabFrontByPath(const std::string& tabPath) {
  engine::SceneObject* tab = GetWorld().Find(tabPath);
  if (!tab) {
    engine::Log::Error("TabController on '", Name(), "': SetTabFront found no tab object '", tabPath, "'; skipped");
    return;
  }
  SetTabFront(tab);
}
