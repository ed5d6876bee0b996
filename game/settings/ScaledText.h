// ScaledText: a line or subtitle that follows the player's text size: its Text's
// authored font size times the stored size, applied as the size changes.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"

class ScaledText : public engine::Component {
 public:
  void Awake() override;
  void Update() override;

  static void Describe(engine::ClassBuilder<ScaledText>&) {}

 private:
  int _authoredSize = 0;  // the Text's size as the scene gave it
  float _applied = 0;     // the size factor last applied
};
