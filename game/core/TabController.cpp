/*
 * Gives the chosen tab's transform the fixed sibling index tabCount; a null tab is logged and
 * changes no order.
 */
#include "game/core/TabController.h"

#include "engine/core/Log.h"

void TabController::Describe(engine::ClassBuilder<TabController>& c) {
  c.Field("tabCount", &TabController::tabCount).Method("SetTabFront", &TabController::SetTabFront);
}

void TabController::SetTabFront(engine::SceneObject* tabObject) {
  if (!tabObject) {
    engine::Log::Error("TabController on '", Name(), "': SetTabFront without a tab object; skipped");
    return;
  }
  tabObject->GetTransform().SetSiblingIndex(tabCount);
}
