// PanelInventoryTabsSelector: the tabs of the shop and inventory window
// (decorations, posters). Selecting one lights its button and shows its page.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

class PanelInventoryTabsSelector : public engine::Component {
 public:
  static constexpr const char* HIGHLIGHT_NAME = "Highlight";  // the lit frame under a tab button

  std::vector<engine::Ref<engine::SceneObject>> Tabs;         // the tab buttons
  std::vector<engine::Ref<engine::SceneObject>> TabContents;  // same length and order

  static void Describe(engine::ClassBuilder<PanelInventoryTabsSelector>& c);

  void Select(int index);

  // The highlight of a button: its child named "Highlight".
  static void SetHighlight(engine::SceneObject* button, bool lit);
};
