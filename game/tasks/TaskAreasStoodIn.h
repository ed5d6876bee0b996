// TaskAreasStoodIn: a trigger area only hears the player walk in, so a player who
// walked in before the area's task was given (a quick run into the hallway with the
// key just taken) would have to step out and in again. When a task is given, its
// areas that the player already stands in are entered at once.
#pragma once

#include "engine/core/ClassRegistry.h"

namespace engine {
class World;
}
class TaskItem;

class TaskAreasStoodIn : public engine::Component {
 public:
  static void Describe(engine::ClassBuilder<TaskAreasStoodIn>& c);

  void Start() override;

  // Enters the areas of `task` the player stands in (also for scenes that watch their
  // tasks themselves, as the prologue's manager does).
  static void EnterAreasStoodIn(engine::World& world, const TaskItem& task);
};
