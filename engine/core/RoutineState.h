// The scheduler's record of one running routine (private to the core).
#pragma once

#include <coroutine>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

struct RoutineState {
  RoutineId id = 0;
  World* world = nullptr;
  Ref<Component> owner;
  Routine::Handle root;
  std::coroutine_handle<> top;  // the innermost nested routine, the one to resume
  RoutineWait wait;
  bool running = false;
  bool cancelled = false;
  bool finished = false;
};

}  // namespace engine
