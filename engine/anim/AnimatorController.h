// What an Animator runs, as data: parameters, clips, named states that play a
// clip, and transitions between states whose conditions read the parameters.
// Checked whole when read, so a transition never names a missing state:
//
//   { "parameters": [ { "name": "isWalking", "type": "Bool" }, { "name": "Open", "type": "Trigger" },
//                     { "name": "Speed", "type": "Float", "default": 0 } ],
//     "clips": [ ...animation clips... ],
//     "states": [ { "name": "Closed", "clip": "Closed",
//                   "transitions": [ { "to": "Opening", "conditions": [ { "parameter": "Open" } ] } ] },
//                 { "name": "Opening", "clip": "DoorOpen", "speed": 1,
//                   "transitions": [ { "to": "Open", "exitTime": 1 } ] },
//                 { "name": "Open" } ],
//     "anyState": [ ...transitions taken from every state... ],
//     "defaultState": "Closed" }
//
// Condition modes: If and IfNot (Bool; a Trigger takes If only), Greater and
// Less (Float, Int), Equals and NotEqual (Int), against "threshold". "exitTime"
// (fraction of the state's clip) holds a transition back until the clip got there;
// a transition needs conditions, an exit time, or both.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/FieldCodec.h"

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  double defaultValue = 0;  // booleans and triggers: 0 or 1
};

struct AnimatorCondition {
  int parameter = 0;  // index into the parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  double threshold = 0;
};

struct AnimatorTransition {
  int to = 0;  // index into the states
  std::vector<AnimatorCondition> conditions;
  double exitTime = -1;  // fraction of the clip; negative: none
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // index into the clips; -1: a state that shows nothing
  float speed = 1;
  std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimationClip> clips;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> anyState;
  int defaultState = 0;

  int FindState(std::string_view name) const;      // -1 when missing
  int FindParameter(std::string_view name) const;  // -1 when missing
};

template <>
struct FieldCodec<AnimatorController> {
  static std::string TypeName() { return "an animator controller {parameters, clips, states, anyState, defaultState}"; }
  static bool Read(const Value& value, AnimatorController& out, FieldContext& context, std::string& error);
  // Dumps list the states by name; the graph itself is the file's, not run state.
  static Value Write(const AnimatorController& controller) {
    ValueList states;
    for (const AnimatorState& state : controller.states) states.emplace_back(state.name);
    return Value(std::move(states));
  }
};

}  // namespace engine
