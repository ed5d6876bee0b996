/*
 * Switches a tabbed panel by putting out every highlight and hiding every page, then turning on
 * the one pair at the chosen index. Tabs and TabContents are matched by position alone, so a new
 * tab needs its entry at the same place in both. No current tab is remembered.
 */
#include "game/inventory/PanelInventoryTabsSelector.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

void PanelInventoryTabsSelector::Describe(engine::ClassBuilder<PanelInventoryTabsSelector>& c) {
  c.Field("Tabs", &PanelInventoryTabsSelector::Tabs)
      .Field("TabContents", &PanelInventoryTabsSelector::TabContents)
      .Method("Select", &PanelInventoryTabsSelector::Select);
}

void PanelInventoryTabsSelector::SetHighlight(engine::SceneObject* button, bool lit) {
  if (!button) return;
  if (engine::Transform* highlight = button->GetTransform().Find(HIGHLIGHT_NAME)) highlight->Object().SetActive(lit);
}

void PanelInventoryTabsSelector::Select(int index) {
  // One index reads both lists, so it must fit both: with three tabs and two pages, index 2 is
  // refused and the panel stays as it was.
  if (index < 0 || index >= static_cast<int>(Tabs.size()) || index >= static_cast<int>(TabContents.size())) {
    engine::Log::Error("PanelInventoryTabsSelector on '", Object().Name(), "': no tab ", index);
    return;
  }
  for (const auto& tab : Tabs) SetHighlight(tab.Get(), false);
  for (const auto& content : TabContents)
    if (engine::SceneObject* page = content.Get()) page->SetActive(false);
  SetHighlight(Tabs[static_cast<std::size_t>(index)].Get(), true);
  if (engine::SceneObject* page = TabContents[static_cast<std::size_t>(index)].Get()) page->SetActive(true);
}
