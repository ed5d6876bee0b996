// Reports of the player's actions to the scene's task chain. The chain sits above
// the world's objects, so it hands itself in: the task manager attaches as the
// receiver at its creation, the last one winning, and a destroyed one reads as
// gone. A scene without one (a room with no task chain) only notes the report in
// the log.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class TaskReports {
 public:
  class Receiver {
   public:
    virtual void ReportTag(const std::string& objectiveTag) = 0;
    virtual void ReportName(const std::string& objectiveName) = 0;
    virtual void ReportTakenBack(const std::string& name) = 0;
    virtual int CurrentTaskId() const = 0;

   protected:
    ~Receiver() = default;
  };

  // `owner` is the component that `receiver` is: while it lives, reports reach it.
  static void Attach(const engine::Component& owner, Receiver& receiver);

  static void CheckTaskByTag(const std::string& objectiveTag);
  static void CheckTaskByName(const std::string& objectiveName);
  static void ReverseCheckTask(const std::string& name);
  // The task the manager has assigned now; -1 when there is none (or no manager).
  static int AssignedTaskId();

 private:
  static Receiver* Current();

  static inline engine::Ref<const engine::Component> _owner;
  static inline Receiver* _receiver = nullptr;
};
