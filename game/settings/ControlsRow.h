// ControlsRow: one action's line on the controls page: its name and the key bound
// to it, as the player's layout prints it; a click asks the page to listen for
// the action's new key. Made by ControlsPage from its row template.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"

class ControlsRow : public engine::Component {
 public:
  std::string action;  // an InputActions name ("Jump")
  engine::Ref<engine::Text> Text_Action;
  engine::Ref<engine::Text> Text_Key;

  void Click();
  // `listening`: the page waits for this row's key.
  void Show(bool listening);

  static void Describe(engine::ClassBuilder<ControlsRow>& c);
};
