// TabController: brings one tab of a panel in front of its siblings by moving
// it to a fixed place in their drawing order.
#pragma once

#include "engine/core/ClassRegistry.h"

class TabController : public engine::Component {
 public:
  int tabCount = 0;  // the sibling position a tab moves to [>= 0]; past the last means last

  static void Describe(engine::ClassBuilder<TabController>& c);

  // Bindings and scripts name the tab by its path.
  void SetTabFront(engine::SceneObject* tabObject);
};
