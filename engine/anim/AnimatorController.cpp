/*
 * Reads an animator controller from a content value and turns every name in it into an index, so
 * the finished data needs no name lookups to follow a transition or a condition. The order of the
 * steps matters: parameters and clips come first, then the names of all states, then the state
 * bodies, the transitions from any state and the default state, each searching what was read
 * before it. Helpers return false with a message, and most callers put the place in front. The
 * result is built in a local and moved out at the end, so a failed read leaves the caller's
 * controller as it was.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "engine/anim/DataChecks.h"

namespace engine {

namespace {

using anim_data::Fail;
using anim_data::OnlyKeys;

// A null result has two meanings: with `ok` untouched the key is missing, which is allowed; with
// `ok` cleared it holds something other than a list. `ok` is never set back to true, so one flag
// can cover several calls and be tested once after them.
const ValueList* ListOf(const Value& value, std::string_view key, std::string& error, bool& ok) {
  const Value* found = value.Find(key);
  if (!found) return nullptr;
  if (!found->IsList()) ok = Fail(error, std::string(key) + ": expects a list");
  return found->IsList() ? &found->AsList() : nullptr;
}

// Both tables must keep the order of their enums, because ReadName casts the position found to the
// enum and the mode error indexes MODE_NAMES by the enum's value. "Int" at position 2 becomes
// AnimatorParameterType::Int.
constexpr std::array<std::string_view, 4> TYPE_NAMES{"Bool", "Float", "Int", "Trigger"};
constexpr std::array<std::string_view, 6> MODE_NAMES{"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};

// False covers a missing value, a non-string and an unknown name alike. `out` then keeps what it
// held, so a caller that allows a missing name must test for that itself. The match is exact,
// including case.
template <class Enum, std::size_t N>
bool ReadName(const Value* value, const std::array<std::string_view, N>& names, Enum& out) {
  if (!value || !value->IsString()) return false;
  for (std::size_t i = 0; i < N; ++i) {
    if (names[i] == value->AsString()) {
      out = static_cast<Enum>(i);
      return true;
    }
  }
  return false;
}

// The final return is reached only by a value outside the enum, so a parameter type added later
// fits no mode until it gets a case here.
bool ModeFits(AnimatorParameterType type, AnimatorConditionMode mode) {
  using M = AnimatorConditionMode;
  switch (type) {
    case AnimatorParameterType::Bool:
      return mode == M::If || mode == M::IfNot;
    case AnimatorParameterType::Trigger:
      return mode == M::If;
    case AnimatorParameterType::Float:
      return mode == M::Greater || mode == M::Less;
    case AnimatorParameterType::Int:
      return mode != M::If && mode != M::IfNot;
  }
  return false;
}

bool ReadParameter(const Value& value, AnimatorParameter& out, std::string& error) {
  if (!value.IsObject()) return Fail(error, "expects {name, type, default}");
  if (!OnlyKeys(value, {"name", "type", "default"}, error)) return false;
  const Value* name = value.Find("name");
  if (!name || !name->IsString() || name->AsString().empty()) return Fail(error, "needs a name");
  out.name = name->AsString();
  // The type is required: a missing one fails here too, rather than falling back to the struct's
  // Bool.
  if (!ReadName(value.Find("type"), TYPE_NAMES, out.type))
    return Fail(error, "'" + out.name + "': type is Bool, Float, Int or Trigger");
  if (const Value* initial = value.Find("default")) {
    const bool flag = out.type == AnimatorParameterType::Bool || out.type == AnimatorParameterType::Trigger;
    // Flags take only a boolean, so 1 is refused for a Bool while true is stored as 1. An Int
    // needs an integer value, and a Float takes any number.
    if (flag ? !initial->IsBool()
             : (out.type == AnimatorParameterType::Int ? !initial->IsInteger() : !initial->IsNumber()))
      return Fail(error, "'" + out.name + "': default does not fit its type");
    out.defaultValue = flag ? (initial->AsBool() ? 1 : 0) : initial->AsNumber();
  }
  return true;
}

// Needs the controller's parameters complete and the names of all states, in the order the states
// will have. `out` must be fresh, since conditions are appended to it.
bool ReadTransition(const Value& value, const AnimatorController& controller, const std::vector<std::string>& states,
                    AnimatorTransition& out, std::string& error) {
  if (!value.IsObject()) return Fail(error, "expects {to, conditions, exitTime}");
  if (!OnlyKeys(value, {"to", "conditions", "exitTime"}, error)) return false;
  const Value* to = value.Find("to");
  if (!to || !to->IsString()) return Fail(error, "needs a state to go to");
  const auto target = std::find(states.begin(), states.end(), to->AsString());
  if (target == states.end()) return Fail(error, "no state '" + to->AsString() + "'");
  // The position in the name list is also the final state index: with Closed, Opening, Open, a
  // transition to "Open" stores 2.
  out.to = static_cast<int>(target - states.begin());
  if (const Value* exitTime = value.Find("exitTime")) {
    // Negative values are refused because -1 marks a transition without an exit time; leaving the
    // key out keeps that mark.
    if (!exitTime->IsNumber() || exitTime->AsNumber() < 0) return Fail(error, "exitTime must be 0 or more");
    out.exitTime = exitTime->AsNumber();
  }
  bool ok = true;
  if (const ValueList* conditions = ListOf(value, "conditions", error, ok)) {
    for (std::size_t i = 0; i < conditions->size(); ++i) {
      const Value& item = (*conditions)[i];
      const std::string where = "condition " + std::to_string(i) + ": ";
      if (!item.IsObject()) return Fail(error, where + "expects {parameter, mode, threshold}");
      // The prefixed text is built before Fail assigns to `error`, so passing the old message back
      // in this way works at every level.
      if (!OnlyKeys(item, {"parameter", "mode", "threshold"}, error)) return Fail(error, where + error);
      const Value* name = item.Find("parameter");
      // A missing, non-string or unknown name all give -1, so one test below catches the three.
      const int parameter = name && name->IsString() ? controller.FindParameter(name->AsString()) : -1;
      if (parameter < 0) return Fail(error, where + "no parameter " + (name ? name->ToString() : "given"));
      AnimatorCondition condition;
      condition.parameter = parameter;
      const AnimatorParameterType type = controller.parameters[parameter].type;
      const Value* mode = item.Find("mode");
      // A Bool or Trigger may leave the mode out and keeps the default If, while a Float or Int
      // must name one. A mode that is given but not recognised fails for every type.
      if (mode ? !ReadName(mode, MODE_NAMES, condition.mode)
               : type == AnimatorParameterType::Float || type == AnimatorParameterType::Int)
        return Fail(error, where + "needs a mode (If, IfNot, Greater, Less, Equals, NotEqual)");
      if (!ModeFits(type, condition.mode))
        return Fail(error, where + "mode " + std::string(MODE_NAMES[static_cast<int>(condition.mode)]) +
                               " does not fit parameter '" + controller.parameters[parameter].name + "'");
      if (const Value* threshold = item.Find("threshold")) {
        if (!threshold->IsNumber()) return Fail(error, where + "threshold: expects a number");
        condition.threshold = threshold->AsNumber();
      }
      out.conditions.push_back(condition);
    }
  }
  // Without this test, conditions of the wrong type would pass as none at all whenever the
  // transition also has an exit time.
  if (!ok) return false;
  // An empty list counts as no conditions. An exit time of 0 is enough on its own, as only a
  // negative one means none.
  if (out.conditions.empty() && out.exitTime < 0) return Fail(error, "needs conditions or an exit time");
  return true;
}

// A missing list is valid and adds nothing. Transitions keep the order of the list, and each
// failure gets its position in front, so a full message can read "state 'Closed': transition 0:
// condition 1: ...".
bool ReadTransitions(const Value* list, const AnimatorController& controller, const std::vector<std::string>& states,
                     std::vector<AnimatorTransition>& out, std::string& error) {
  if (!list) return true;
  if (!list->IsList()) return Fail(error, "expects a list of transitions");
  for (std::size_t i = 0; i < list->AsList().size(); ++i) {
    AnimatorTransition transition;
    if (!ReadTransition(list->AsList()[i], controller, states, transition, error))
      return Fail(error, "transition " + std::to_string(i) + ": " + error);
    out.push_back(std::move(transition));
  }
  return true;
}

}  // namespace

// Returns the first match in a linear scan. Names are unique in a controller that was read from
// data, because the reader refuses duplicates.
int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return static_cast<int>(i);
  return -1;
}

bool FieldCodec<AnimatorController>::Read(const Value& value, AnimatorController& out, FieldContext& context,
                                          std::string& error) {
  if (!value.IsObject()) return Fail(error, "expects " + TypeName() + ", got " + std::string(value.TypeName()));
  if (!OnlyKeys(value, {"parameters", "clips", "states", "anyState", "defaultState"}, error)) return false;
  AnimatorController controller;
  bool ok = true;
  if (const ValueList* parameters = ListOf(value, "parameters", error, ok)) {
    for (std::size_t i = 0; i < parameters->size(); ++i) {
      AnimatorParameter parameter;
      if (!ReadParameter((*parameters)[i], parameter, error))
        return Fail(error, "parameter " + std::to_string(i) + ": " + error);
      // Looked up before the parameter is added, otherwise it would find itself. Conditions refer
      // to parameters by index, so a second one of the same name could never be reached.
      if (controller.FindParameter(parameter.name) >= 0)
        return Fail(error, "parameter '" + parameter.name + "' is named twice");
      controller.parameters.push_back(std::move(parameter));
    }
  }
  if (const ValueList* clips = ListOf(value, "clips", error, ok)) {
    for (const Value& item : *clips) {
      AnimationClip clip;
      if (!FieldCodec<AnimationClip>::Read(item, clip, context, error)) return false;
      for (const AnimationClip& known : controller.clips)
        if (known.name == clip.name) return Fail(error, "clip '" + clip.name + "' is named twice");
      controller.clips.push_back(std::move(clip));
    }
  }
  const ValueList* states = ListOf(value, "states", error, ok);
  // Covers the three lists above; it has to come before the test for null, which would otherwise
  // report a states value of the wrong type as missing.
  if (!ok) return false;
  if (!states || states->empty()) return Fail(error, "needs at least one state");
  // Names first, so that a transition may lead to a state defined after it.
  std::vector<std::string> names;
  // This pass also proves that each item is an object with a non-empty, unique name, which the
  // second pass relies on when it checks keys and uses names[i].
  for (std::size_t i = 0; i < states->size(); ++i) {
    const Value& item = (*states)[i];
    const Value* name = item.IsObject() ? item.Find("name") : nullptr;
    if (!name || !name->IsString() || name->AsString().empty())
      return Fail(error, "state " + std::to_string(i) + ": needs a name");
    if (std::find(names.begin(), names.end(), name->AsString()) != names.end())
      return Fail(error, "state '" + name->AsString() + "' is named twice");
    names.push_back(name->AsString());
  }
  for (std::size_t i = 0; i < states->size(); ++i) {
    const Value& item = (*states)[i];
    const std::string where = "state '" + names[i] + "': ";
    if (!OnlyKeys(item, {"name", "clip", "speed", "transitions"}, error)) return Fail(error, where + error);
    AnimatorState state;
    state.name = names[i];
    if (const Value* clip = item.Find("clip")) {
      if (!clip->IsString()) return Fail(error, where + "clip: expects a clip name");
      // Clip names are unique by now, so at most one matches. A state without a clip key keeps -1
      // and is valid; a key that matches nothing is an error.
      for (std::size_t k = 0; k < controller.clips.size(); ++k)
        if (controller.clips[k].name == clip->AsString()) state.clip = static_cast<int>(k);
      if (state.clip < 0) return Fail(error, where + "no clip '" + clip->AsString() + "'");
    }
    if (const Value* speed = item.Find("speed")) {
      if (!speed->IsNumber()) return Fail(error, where + "speed: expects a number");
      state.speed = static_cast<float>(speed->AsNumber());
    }
    if (!ReadTransitions(item.Find("transitions"), controller, names, state.transitions, error))
      return Fail(error, where + error);
    controller.states.push_back(std::move(state));
  }
  if (!ReadTransitions(value.Find("anyState"), controller, names, controller.anyState, error))
    return Fail(error, "anyState: " + error);
  if (const Value* initial = value.Find("defaultState")) {
    // The states are all in place by now, so FindState can see them. Without the key the default
    // stays 0, the first state, which exists because an empty list was refused.
    controller.defaultState = initial->IsString() ? controller.FindState(initial->AsString()) : -1;
    if (controller.defaultState < 0) return Fail(error, "defaultState: no state " + initial->ToString());
  }
  out = std::move(controller);
  return true;
}

}  // namespace engine
