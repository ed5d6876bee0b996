// LoopTeleportGoToDayTaskScript: every later morning: the companion is calm again, the
// night tasks are reset, the day task is assigned again and the countdown restarts.
#pragma once

#include "game/roomflow/TeleportToDayScript.h"

class LoopTeleportGoToDayTaskScript : public TeleportToDayScript {
 public:
  static void Describe(engine::ClassBuilder<LoopTeleportGoToDayTaskScript>& c);

  void StartScript() override;

 private:
  engine::Routine EveryMorning();
};
