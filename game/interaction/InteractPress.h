// InteractPress: the HUD's interact button (touch controls) as the player's
// interaction hears it: held down, let go, and tapped.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/PointerHandler.h"

class InteractPress : public engine::Component, public engine::PointerHandler {
 public:
  static void Describe(engine::ClassBuilder<InteractPress>&) {}

  void OnPointerDown(const engine::PointerEventData&) override;
  void OnPointerUp(const engine::PointerEventData&) override;
  void OnPointerClick(const engine::PointerEventData&) override;
  void OnDisable() override;  // a button hidden while held lets go
};
