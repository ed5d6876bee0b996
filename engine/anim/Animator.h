// Animator: runs an AnimatorController on its object - one current state whose
// clip plays, parameters set by name, and transitions taken when their
// conditions hold (at most one per frame; a trigger stays set until a
// transition takes it or it is reset). Stepped by the world's AnimSystem.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ClipSampler.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
 public:
  AnimatorController controller;

  static void Describe(ClassBuilder<Animator>& c);

  void Awake() override;
  void OnEnable() override;

  // An unknown name or a parameter of another type is logged once and ignored.
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;
  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  bool GetTrigger(const std::string& name) const;
  bool HasParameter(const std::string& name) const;

  // Enters the state at once, from its start; false (logged) for an unknown state.
  bool Play(const std::string& state);
  // Empty before the controller has a state.
  const std::string& CurrentState() const;
  bool IsInState(const std::string& state) const { return CurrentState() == state; }
  double StateTime() const { return _stateTime; }  // seconds in the current state
  // Fraction of the current state's clip played; past 1 once it has run through.
  double NormalizedTime() const;

  // The animation system's step.
  void Step(double seconds);

 private:
  int Parameter(const std::string& name, AnimatorParameterType type) const;
  void Enter(int state);
  void Show();  // the current state's clip at its time
  bool Holds(const AnimatorTransition& transition) const;
  bool TryTransitions(const std::vector<AnimatorTransition>& transitions, bool fromAnyState);
  void SyncValues() const;
  std::string Who() const;

  mutable std::vector<double> _values;  // one per parameter
  mutable std::set<std::string> _reported;
  std::vector<ClipSampler> _samplers;  // one per clip
  int _state = -1;
  double _stateTime = 0;
  std::uint64_t _enteredFrame = UINT64_MAX;
};

}  // namespace engine
