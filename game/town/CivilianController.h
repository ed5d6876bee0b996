// CivilianController: one of the townsfolk. Wanders between the town's walk
// targets with pauses, stops and turns to the player to say a line when spoken
// to, and goes home to a door (hiding there) or comes out again when the town's
// clock says so (NPCManager).
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/TriggerListener.h"

class CivilianController : public engine::Component, public engine::TriggerListener {
 public:
  static constexpr double TALK_SECONDS = 4;  // stopped and facing the player after a line
  static constexpr double ARRIVAL_SETTLE_SECONDS = 0.5;
  static constexpr int PAUSE_MIN_SECONDS = 3;  // a pause between walks, whole seconds
  static constexpr int PAUSE_MAX_SECONDS = 9;
  static constexpr float WALK_SPEED_MIN = 1.1f, WALK_SPEED_MAX = 1.2f;
  static constexpr float HOME_SPEED_MIN = 1.5f, HOME_SPEED_MAX = 1.75f;

  engine::Ref<engine::NavMeshAgent> agent;  // taken from the object whenever it is enabled
  std::string Name;                         // the speaker's name
  engine::Ref<engine::Animator> animator;   // likewise; "Speed", triggers "Talk0" and "Talk1"
  bool hasPath = false;
  engine::Ref<engine::SceneObject> target;
  double lastCheckTime = 0;                // game time of the last arrival
  std::vector<std::string> Conversations;  // phrase names of the lines
  // Game time of the last line; long ago until the first, so that nobody stands
  // turned to the player when the scene opens.
  double LastTimeSpeking = -std::numeric_limits<double>::infinity();
  bool isGoingHome = false;

  static void Describe(engine::ClassBuilder<CivilianController>& c);

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnTriggerExit(engine::Collider& other) override;

  void SpeakwithHero();
  void GoToHome(engine::SceneObject* homeDoor);
  // Ignored while the civilian is hidden (at home).
  void SetTargetAndWalkToHome(engine::SceneObject* home);
  void OutFromHome();
  void GoSomewhere();

  bool IsTalking() const;
  bool IsAtHome() const { return !Object().ActiveInHierarchy(); }

 private:
  // Pauses (unless going home), then sets off for the target; a new walk
  // replaces the one under way.
  void StartWalk();
  engine::Routine Walk();
  void WalkTo(engine::SceneObject* destination, float minSpeed, float maxSpeed);
  void FacePlayer();
  void CheckArrival();
  void SetStopped(bool stopped);

  engine::RoutineId _walk = 0;
};
