// ATaskScript: the world change of one story step. StartScript runs when a
// trigger area completes its task; AfterScriptEvent brings the world into the
// state after the script, also when a scene is loaded after the task was done.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"

class ATaskScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::SceneObject>> _objectToShow;
  std::vector<engine::Ref<engine::SceneObject>> _objectToHide;

  static void Describe(engine::ClassBuilder<ATaskScript>& c);

  virtual void StartScript() = 0;
  virtual void AfterScriptEvent() = 0;
  // Items are switched through their ItemScript (and billboard), so their objects stay.
  void ShowHideObjects();
};
