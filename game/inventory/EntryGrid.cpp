/*
 * Repositions the active child entries every frame from LateUpdate, so an entry shown, hidden or
 * removed is reflected without a call.
 */
#include "game/inventory/EntryGrid.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

void EntryGrid::Describe(engine::ClassBuilder<EntryGrid>& c) {
  c.Field("columns", &EntryGrid::columns).Field("spacing", &EntryGrid::spacing).Method("LayOut", &EntryGrid::LayOut);
}

void EntryGrid::LayOut() {
  // Keeps a column count of 0 from dividing by zero below.
  const int perRow = std::max(columns, 1);
  int index = 0;
  for (engine::Transform* child : GetTransform().Children()) {
    engine::SceneObject& entry = child->Object();
    engine::UiRect* rect = entry.GetComponent<engine::UiRect>();
    if (!rect || !entry.ActiveSelf() || entry.IsDestroying()) continue;
    // Entries hang from the page's upper-left corner.
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // With 4 columns, index 5 lands in column 1, row 1; y is negative because rows grow downwards.
    rect->anchoredPosition = {static_cast<float>(index % perRow) * (rect->sizeDelta.x + spacing.x),
                              -static_cast<float>(index / perRow) * (rect->sizeDelta.y + spacing.y)};
    ++index;
  }
}
