// TaskTeleportGoToDayScript: the first morning: day returns behind a fade, the
// companion is shown from now on and the countdown to the next night starts.
#pragma once

#include "game/roomflow/TeleportToDayScript.h"

class TaskTeleportGoToDayScript : public TeleportToDayScript {
 public:
  static void Describe(engine::ClassBuilder<TaskTeleportGoToDayScript>& c);

  void StartScript() override;

 private:
  engine::Routine FirstMorning();
};
