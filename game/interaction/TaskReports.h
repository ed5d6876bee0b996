// Reports of the player's actions to the scene's task manager: a scene without
// one (a room with no task chain) only notes the report in the log.
#pragma once

#include <string>

class TaskReports {
 public:
  static void CheckTaskByTag(const std::string& objectiveTag);
  static void CheckTaskByName(const std::string& objectiveName);
  static void ReverseCheckTask(const std::string& name);
  // The task the manager has assigned now; -1 when there is none (or no manager).
  static int AssignedTaskId();
};
