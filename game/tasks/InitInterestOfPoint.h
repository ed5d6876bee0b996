// InitInterestOfPoint: reveals interest points (and hides what they replace) as the
// story goes on; it has no sequence of its own.
// Scenes, saves and the design bind its names as spelled (InitInterestOfPoint): do not "fix" them.
#pragma once

#include "game/tasks/ATaskScript.h"

class InitInterestOfPoint : public ATaskScript {
 public:
  static void Describe(engine::ClassBuilder<InitInterestOfPoint>& c);

  void StartScript() override;
  void AfterScriptEvent() override;
};
