// RiloAI: moves one of the companion's looks over the navigation mesh. Friendly,
// she follows the player and turns to face them; hostile, she patrols her points,
// spots the player in her sight cone, cries out, runs after them and catches them,
// which ends the game (the player's OnCaught, which the HUD hears). In either mode
// a player who sneaks up right behind her is caught.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Animator;
class AudioSource;
class NavMeshAgent;
}  // namespace engine

class RiloAI : public engine::Component {
 public:
  static constexpr float EYE_HEIGHT = 1.5f;          // metres above both her and the player, for sight rays
  static constexpr float BEHIND_CATCH_DISTANCE = 1;  // metres
  static constexpr float BEHIND_CATCH_ANGLE = 140;   // degrees off her forward direction
  static constexpr float TURN_RATE = 5;              // fraction of the turn per second, when facing
  static constexpr float PATROL_VOLUME = 0.3f;

  engine::Ref<engine::SceneObject> player;  // the object tagged "Player" when not set
  float stopDistance = 1.5f;                // metres; friendly: where she stops following [> 0]
  float chaseDistance = 1.2f;               // metres; hostile: where she catches the player [> 0]
  float moveSpeed = 1.5f;                   // m/s, walking [> 0]
  float runSpeed = 3.5f;                    // m/s, chasing [>= moveSpeed]
  bool patrolEnabled = false;               // true: hostile patrol; false: friendly follow
  std::vector<engine::Ref<engine::SceneObject>> patrolPoints;
  // A template cannot point into its scene: when patrolPoints is empty, the children
  // of the scene object of this name are the route, in order.
  std::string patrolRoute;
  float patrolWaitTime = 3;                      // seconds of rest at each point [>= 0]
  float visionRange = 6;                         // metres; also how near she must be to turn towards the player [> 0]
  float visionAngle = 110;                       // degrees, the whole width of the cone [0, 360]
  engine::Ref<engine::AudioSource> audioSource;  // her own when not set
  engine::AudioClipRef patrolClip;               // each may be left empty: no sound then
  engine::AudioClipRef alertClip;
  engine::AudioClipRef chaseClip;
  bool hasPlayedAlertSound = false;
  bool gameOverTriggered = false;
  engine::Ref<engine::Animator> animator;   // taken at start
  engine::Ref<engine::NavMeshAgent> agent;  // taken at start
  int currentPatrolIndex = 0;
  float patrolWaitTimer = 0;
  bool isPlayerVisible = false;
  bool isAlerting = false;
  bool isChasing = false;
  float alertDuration = 3;  // seconds of alarm before the chase [>= 0]
  float alertTimer = 0;

  static void Describe(engine::ClassBuilder<RiloAI>& c);

  void Start() override;
  void Update() override;

  void PlaySound(const engine::AudioClipRef& clip, float volume, bool loop);
  void GameOver();

  void DetectPlayer();
  void StartAlert();
  void StartChase();
  void ChasePlayer();
  void StopChase();
  void Patrol();
  void GoToNextPatrolPoint();
  void FollowPlayer();
  void FaceTarget(engine::Vector3 point);
  void StopMoving();
  void SetAnimationState(bool walking, bool running, bool alert);
  void MoveTowards(engine::Vector3 point);
  void FaceRilo();

 private:
  void FindSceneReferences();
  void HostileStep();
  void FriendlyStep();
  engine::Vector3 PlayerPosition() const;
  // No collider but the player's own between her raised point and the player's.
  bool ClearLineToPlayer() const;
  float AngleToPlayer() const;  // degrees, 0..180, off her forward direction

  bool _missingPlayerLogged = false;
};
