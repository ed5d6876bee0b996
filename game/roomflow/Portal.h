// Portal: shows or hides a portal's glow, for story events and buttons that
// name it.
#pragma once

#include "engine/core/ClassRegistry.h"

class Portal : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> _portalEffect;

  static void Describe(engine::ClassBuilder<Portal>& c);

  void ShowEffect();
  void HideEffect();

 private:
  void SetShown(bool shown);
};
