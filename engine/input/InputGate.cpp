/*
 * Keeps the list of gates now up and a count of living passes, answers the queries from these two,
 * and tells Input when a gate comes or goes so that it can mask what is held.
 */
#include "engine/input/InputGate.h"

#include <algorithm>
#include <vector>

#include "engine/input/Input.h"

namespace engine {
namespace {

struct GateState {
  std::vector<const InputGate*> held;  // in the order they were taken
  int passes = 0;
};

GateState& G() {
  static GateState state;
  return state;
}

}  // namespace

InputGate::InputGate(SceneObject& holder) : _holder(&holder) {
  G().held.push_back(this);
  Input::GateChanged(true);
}

InputGate::~InputGate() {
  // Erased by address, so gates may go in any order.
  std::erase(G().held, this);
  Input::GateChanged(false);
}

bool InputGate::IsHeld() { return !G().held.empty(); }

SceneObject* InputGate::Holder() { return IsHeld() ? G().held.back()->_holder.Get() : nullptr; }

bool InputGate::Admits(const SceneObject* object) {
  if (!IsHeld()) return true;
  const SceneObject* holder = Holder();
  // Climbs from the object to its root; with the holder gone the loop never runs and nothing is
  // admitted.
  for (const Transform* node = object ? &object->GetTransform() : nullptr; holder && node; node = node->Parent())
    if (&node->Object() == holder) return true;
  return false;
}

bool InputGate::Blocks() { return IsHeld() && !Passing(); }
bool InputGate::Passing() { return G().passes > 0; }

InputGate::Pass::Pass() { ++G().passes; }
InputGate::Pass::~Pass() { --G().passes; }

}  // namespace engine
