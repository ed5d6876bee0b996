/*
 * Runs a state machine whose states may each play a clip. Callers set parameters by name, and
 * Step, called by the world's AnimSystem, advances the current state, shows its pose and then
 * takes at most one transition. Every parameter is kept as a number in _values, at its index in
 * the controller, with booleans and triggers as 0 or 1. Enter is the one place where the state
 * changes, so time and entry frame start over together.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <limits>

#include "engine/anim/AnimSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Indexed by AnimatorParameterType, so the order here must match that enum's.
constexpr const char* TYPE_NAMES[] = {"Bool", "Float", "Int", "Trigger"};

}  // namespace

void Animator::Describe(ClassBuilder<Animator>& c) {
  c.Field("controller", &Animator::controller)
      .Method("SetTrigger", &Animator::SetTrigger)
      .Method("ResetTrigger", &Animator::ResetTrigger)
      .Method("Play", &Animator::Play);
}

void Animator::Awake() {
  // A negative _state means that none was entered yet; a state chosen by an earlier Play is kept.
  if (_state < 0 && !controller.states.empty()) Enter(controller.defaultState);
}

void Animator::OnEnable() {
  if (!AnimSystem::Of(GetWorld())) Log::Error(Who(), ": no animation system runs in this world; it stands still");
}

std::string Animator::Who() const { return "Animator on '" + GetTransform().Path() + "'"; }

void Animator::SyncValues() const {
  // Values are rebuilt only when the number of parameters changes, and then all of them return to
  // their defaults.
  if (_values.size() == controller.parameters.size()) return;
  _values.clear();
  for (const AnimatorParameter& parameter : controller.parameters) _values.push_back(parameter.defaultValue);
}

// Gives the index only when both name and type fit, otherwise -1, on which setters do nothing and
// getters return false or 0. Syncing first makes the index valid in _values as well.
int Animator::Parameter(const std::string& name, AnimatorParameterType type) const {
  SyncValues();
  const int index = controller.FindParameter(name);
  const bool fits = index >= 0 && controller.parameters[index].type == type;
  // Callers set parameters every frame; one line per mistake is enough.
  if (!fits && _reported.insert(name).second) {
    if (index < 0)
      Log::Error(Who(), " has no parameter '", name, "'");
    else
      Log::Error(Who(), ": parameter '", name, "' is a ",
                 TYPE_NAMES[static_cast<int>(controller.parameters[index].type)], ", not a ",
                 TYPE_NAMES[static_cast<int>(type)]);
  }
  return fits ? index : -1;
}

void Animator::SetBool(const std::string& name, bool value) {
  if (const int index = Parameter(name, AnimatorParameterType::Bool); index >= 0) _values[index] = value ? 1 : 0;
}

bool Animator::GetBool(const std::string& name) const {
  const int index = Parameter(name, AnimatorParameterType::Bool);
  return index >= 0 && _values[index] != 0;
}

void Animator::SetFloat(const std::string& name, float value) {
  if (const int index = Parameter(name, AnimatorParameterType::Float); index >= 0) _values[index] = value;
}

float Animator::GetFloat(const std::string& name) const {
  const int index = Parameter(name, AnimatorParameterType::Float);
  return index >= 0 ? static_cast<float>(_values[index]) : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
  if (const int index = Parameter(name, AnimatorParameterType::Int); index >= 0) _values[index] = value;
}

int Animator::GetInteger(const std::string& name) const {
  const int index = Parameter(name, AnimatorParameterType::Int);
  return index >= 0 ? static_cast<int>(_values[index]) : 0;
}

void Animator::SetTrigger(const std::string& name) {
  // A trigger stays set until a transition that names it is taken or ResetTrigger clears it.
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0) _values[index] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
  if (const int index = Parameter(name, AnimatorParameterType::Trigger); index >= 0) _values[index] = 0;
}

bool Animator::GetTrigger(const std::string& name) const {
  const int index = Parameter(name, AnimatorParameterType::Trigger);
  return index >= 0 && _values[index] != 0;
}

// Tests the name alone, whatever the type, and logs nothing, so it suits optional parameters.
bool Animator::HasParameter(const std::string& name) const { return controller.FindParameter(name) >= 0; }

bool Animator::Play(const std::string& state) {
  const int index = controller.FindState(state);
  if (index < 0) {
    Log::Error(Who(), " has no state '", state, "'");
    return false;
  }
  // Jumps without testing conditions or clearing triggers. Playing the current state again
  // restarts it from 0.
  Enter(index);
  return true;
}

const std::string& Animator::CurrentState() const {
  // The return type is a reference, so the empty name needs an object that outlives the call.
  static const std::string NONE;
  return _state >= 0 && _state < static_cast<int>(controller.states.size()) ? controller.states[_state].name : NONE;
}

double Animator::NormalizedTime() const {
  if (_state < 0 || _state >= static_cast<int>(controller.states.size())) return 0;
  const int clip = controller.states[_state].clip;
  const double length = clip >= 0 ? controller.clips[clip].length : 0;
  // A state without a clip (or an empty one) has played through at once.
  if (length <= 0) return _stateTime > 0 ? std::numeric_limits<double>::infinity() : 0;
  // Not folded, so it passes 1 when a clip repeats: 3 seconds into a 2-second clip gives 1.5.
  return _stateTime / length;
}

void Animator::Enter(int state) {
  _state = state;
  _stateTime = 0;
  // Step compares this frame number so that a state entered in this frame does not advance before
  // its first pose is shown.
  _enteredFrame = GetWorld().GetTime().frameCount;
}

bool Animator::Holds(const AnimatorTransition& transition) const {
  // A negative exit time means there is none. The small tolerance lets an exit time of 1 hold when
  // summed frame times fall just short of it.
  if (transition.exitTime >= 0 && NormalizedTime() < transition.exitTime - 1e-6) return false;
  // All conditions must hold; with an empty list the exit time alone decides. Step has synced
  // _values before this reads them by index.
  for (const AnimatorCondition& condition : transition.conditions) {
    const double value = _values[condition.parameter];
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::If:
        holds = value != 0;
        break;
      case AnimatorConditionMode::IfNot:
        holds = value == 0;
        break;
      case AnimatorConditionMode::Greater:
        holds = value > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = value < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = value == condition.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = value != condition.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorTransition>& transitions, bool fromAnyState) {
  // List order is priority: the first transition that holds is taken and the rest are not tried.
  for (const AnimatorTransition& transition : transitions) {
    // From any state, a transition into the current one would restart it every frame.
    if (fromAnyState && transition.to == _state) continue;
    if (!Holds(transition)) continue;
    // Only the triggers named by the taken transition are used up; others stay set for later
    // frames.
    for (const AnimatorCondition& condition : transition.conditions)
      if (controller.parameters[condition.parameter].type == AnimatorParameterType::Trigger)
        _values[condition.parameter] = 0;
    Enter(transition.to);
    return true;
  }
  return false;
}

void Animator::Step(double seconds) {
  if (controller.states.empty()) return;
  SyncValues();
  // The controller may have been replaced by one with fewer states, so an index out of range falls
  // back to the default state.
  if (_state < 0 || _state >= static_cast<int>(controller.states.size())) Enter(controller.defaultState);
  const std::uint64_t frame = GetWorld().GetTime().frameCount;
  if (_enteredFrame != frame) _stateTime += seconds * controller.states[_state].speed;
  // The state shows where it got to before it hands over (a clip left at its
  // exit time ends on its last pose), then the next state shows its first.
  Show();
  // Transitions from any state come first. The state's own are tried only if none of those was
  // taken, so _state still names the state just shown.
  if (TryTransitions(controller.anyState, true) || TryTransitions(controller.states[_state].transitions, false)) Show();
}

void Animator::Show() {
  const int clip = controller.states[_state].clip;
  // A state without a clip writes nothing, so the object keeps the pose it had.
  if (clip < 0) return;
  // One sampler per clip, at the clip's index, so states that use the same clip share its sampler.
  if (_samplers.size() != controller.clips.size()) _samplers.resize(controller.clips.size());
  _samplers[clip].Sample(controller.clips[clip], _stateTime, Object(), Who());
}

}  // namespace engine
