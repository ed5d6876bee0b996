#include "game/companion/RiloAI.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/core/GameData.h"
#include "game/player/CameraScript.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"

namespace {

constexpr float TINY = 1e-5f;
constexpr const char* PLAYER_TAG = "Player";

// A vector too short to have a usable direction becomes zero, so callers can test for zero instead
// of dividing by a tiny length.
engine::Vector3 UnitOrZero(engine::Vector3 v) { return v.Length() > TINY ? v.Normalized() : engine::Vector3{}; }

engine::Vector3 Raised(engine::Vector3 point) { return point + engine::Vector3::Up() * RiloAI::EYE_HEIGHT; }

}  // namespace

void RiloAI::Describe(engine::ClassBuilder<RiloAI>& c) {
  c.Field("player", &RiloAI::player)
      .Field("stopDistance", &RiloAI::stopDistance)
      .Field("chaseDistance", &RiloAI::chaseDistance)
      .Field("moveSpeed", &RiloAI::moveSpeed)
      .Field("runSpeed", &RiloAI::runSpeed)
      .Field("patrolEnabled", &RiloAI::patrolEnabled)
      .Field("patrolPoints", &RiloAI::patrolPoints)
      .Field("patrolRoute", &RiloAI::patrolRoute)
      .Field("patrolWaitTime", &RiloAI::patrolWaitTime)
      .Field("visionRange", &RiloAI::visionRange)
      .Field("visionAngle", &RiloAI::visionAngle)
      .Field("audioSource", &RiloAI::audioSource)
      .Field("patrolClip", &RiloAI::patrolClip)
      .Field("alertClip", &RiloAI::alertClip)
      .Field("chaseClip", &RiloAI::chaseClip)
      .Field("hasPlayedAlertSound", &RiloAI::hasPlayedAlertSound)
      .Field("gameOverTriggered", &RiloAI::gameOverTriggered)
      .Field("currentPatrolIndex", &RiloAI::currentPatrolIndex)
      .Field("patrolWaitTimer", &RiloAI::patrolWaitTimer)
      .Field("isPlayerVisible", &RiloAI::isPlayerVisible)
      .Field("isAlerting", &RiloAI::isAlerting)
      .Field("isChasing", &RiloAI::isChasing)
      .Field("alertDuration", &RiloAI::alertDuration)
      .Field("alertTimer", &RiloAI::alertTimer)
      .Method("PlaySound", &RiloAI::PlaySound)
      .Method("GameOver", &RiloAI::GameOver)
      .Method("StopMoving", &RiloAI::StopMoving);
}

// The audio source and the scene references must be settled before the first PlaySound, which does
// nothing without a source.
void RiloAI::Start() {
  animator = GetComponent<engine::Animator>();
  agent = GetComponent<engine::NavMeshAgent>();
  if (!audioSource) audioSource = GetComponent<engine::AudioSource>();
  FindSceneReferences();
  if (agent) agent->speed = moveSpeed;
  if (patrolEnabled && !patrolClip.IsEmpty()) PlaySound(patrolClip, PATROL_VOLUME, true);
}

// Values set in the scene win over the lookups. If the named route is missing, patrolPoints stays
// empty and HostileStep leaves Patrol out.
void RiloAI::FindSceneReferences() {
  if (!player) player = GetWorld().FindWithTag(PLAYER_TAG);
  if (patrolPoints.empty() && !patrolRoute.empty()) {
    if (engine::SceneObject* route = GetWorld().Find(patrolRoute))
      for (engine::Transform* point : route->GetTransform().Children()) patrolPoints.emplace_back(&point->Object());
    else
      engine::Log::Error("RiloAI on '", Name(), "': no patrol route '", patrolRoute, "' in the scene; she stays put");
  }
}

void RiloAI::Update() {
  if (!player) {
    // The flag keeps this error to one per component, since Update returns here every frame while
    // there is no player.
    if (!_missingPlayerLogged)
      engine::Log::Error("RiloAI on '", Name(), "': no player (field player, or an object tagged \"Player\")");
    _missingPlayerLogged = true;
    return;
  }
  // Detection comes first because HostileStep acts on this frame's isPlayerVisible, not the last
  // one's.
  DetectPlayer();
  if (patrolEnabled)
    HostileStep();
  else
    FriendlyStep();
}

void RiloAI::FriendlyStep() {
  FollowPlayer();
  // While a path is still being worked out the remaining distance says nothing about the new
  // destination, so a pending path does not count as arrived.
  const bool arrived = agent && !agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance;
  if (arrived && engine::Vector3::Distance(GetTransform().Position(), PlayerPosition()) <= visionRange) {
    // The agent must stop steering her rotation, or it would work against FaceTarget. FollowPlayer
    // hands it back once the player is beyond stopDistance.
    agent->updateRotation = false;
    FaceTarget(PlayerPosition());
  }
}

// One frame can pass through several states: a sighting starts the alert and counts this frame's
// time at once, and the frame in which alertTimer reaches alertDuration already takes the first
// chase step.
void RiloAI::HostileStep() {
  if (!isPlayerVisible) {
    if (isChasing || isAlerting) StopChase();
    if (!patrolPoints.empty()) Patrol();
    return;
  }
  if (!isChasing && !isAlerting) StartAlert();
  if (isAlerting) {
    alertTimer += engine::Time::DeltaTime();
    if (alertTimer >= alertDuration) StartChase();
  }
  if (isChasing) ChasePlayer();
}

engine::Vector3 RiloAI::PlayerPosition() const {
  return player ? player->GetTransform().Position() : engine::Vector3{};
}

float RiloAI::AngleToPlayer() const {
  const engine::Vector3 toPlayer = UnitOrZero(PlayerPosition() - GetTransform().Position());
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN. A
  // player on her exact spot gives a zero vector, so cosine 0 and 90 degrees: outside the default
  // cone and not behind her either.
  const float cosine = std::clamp(engine::Vector3::Dot(GetTransform().Forward(), toPlayer), -1.0f, 1.0f);
  return std::acos(cosine) * 180.0f / 3.14159265f;
}

// Her own body and the player's are looked through: the ray starts inside the one
// and ends inside the other. Trigger volumes (story areas) hide nothing.
bool RiloAI::ClearLineToPlayer() const {
  const engine::Vector3 from = Raised(GetTransform().Position());
  const engine::Vector3 to = Raised(PlayerPosition());
  const engine::Transform& self = GetTransform();
  // The first hit that is not part of her decides the result, so this loop needs the hits ordered
  // from nearest to farthest. No such hit at all counts as a clear line.
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, to - from, engine::Vector3::Distance(from, to),
                                                                   engine::ALL_LAYERS, engine::QueryTriggers::Ignore)) {
    if (!hit.object || hit.object->GetTransform().IsChildOf(self)) continue;
    return hit.object->CompareTag(PLAYER_TAG);
  }
  return true;
}

void RiloAI::DetectPlayer() {
  isPlayerVisible = false;
  const float distance = engine::Vector3::Distance(GetTransform().Position(), PlayerPosition());
  const float angle = AngleToPlayer();
  // visionAngle is the full width, so the default 110 allows 55 degrees to either side. The ray is
  // cast last, only when distance and angle already fit.
  if (distance <= visionRange && angle <= visionAngle * 0.5f && ClearLineToPlayer()) {
    isPlayerVisible = true;
    return;
  }
  // More than 140 degrees off forward means within 40 degrees of straight behind her. This catch
  // skips alert and chase.
  if (distance <= BEHIND_CATCH_DISTANCE && angle > BEHIND_CATCH_ANGLE && ClearLineToPlayer()) {
    isPlayerVisible = true;
    FaceTarget(PlayerPosition());
    GameOver();
  }
}

void RiloAI::StartAlert() {
  isAlerting = true;
  alertTimer = 0;
  // The patrol path is dropped here, so she stands still for the whole alert; MoveTowards lets her
  // go again when the chase begins.
  StopMoving();
  SetAnimationState(false, false, true);
  if (!hasPlayedAlertSound && !alertClip.IsEmpty()) {
    if (engine::AudioSource* source = audioSource.Get()) {
      // Stopping the source silences the patrol loop under the cry. The cry is a one-shot, so the
      // source's own clip is not replaced.
      source->Stop();
      source->PlayOneShot(alertClip);
    }
    hasPlayedAlertSound = true;
  }
}

void RiloAI::StartChase() {
  isAlerting = false;
  isChasing = true;
  if (agent) agent->speed = runSpeed;
  SetAnimationState(false, true, false);
  if (!chaseClip.IsEmpty()) PlaySound(chaseClip, 1, true);
}

// Sets the destination anew each frame, because the player moves. At chaseDistance or nearer she
// halts and the game ends; GameOver ignores the repeated calls of later frames.
void RiloAI::ChasePlayer() {
  if (engine::Vector3::Distance(GetTransform().Position(), PlayerPosition()) > chaseDistance) {
    if (agent) agent->updateRotation = true;
    MoveTowards(PlayerPosition());
    return;
  }
  StopMoving();  // stopped, with no velocity
  SetAnimationState(false, false, false);
  FaceTarget(PlayerPosition());
  GameOver();
}

// Undoes alert and chase alike. The agent's path is kept, so after a chase she walks on to the
// spot where she last saw the player before Patrol counts her as arrived.
void RiloAI::StopChase() {
  isAlerting = false;
  isChasing = false;
  alertTimer = 0;
  if (agent) agent->speed = moveSpeed;
  SetAnimationState(false, false, false);
  // Cleared so that the next sighting makes her cry out again.
  hasPlayedAlertSound = false;
  if (!patrolClip.IsEmpty()) PlaySound(patrolClip, PATROL_VOLUME, true);
}

void RiloAI::Patrol() {
  const bool arrived = !agent || agent->RemainingDistance() <= agent->stoppingDistance;
  if (!arrived) {
    SetAnimationState(true, false, false);
    FaceTarget(agent->Destination());
    return;
  }
  // The timer runs only while she is at a point, so walking time does not shorten the rest.
  patrolWaitTimer += engine::Time::DeltaTime();
  if (patrolWaitTimer >= patrolWaitTime) {
    patrolWaitTimer = 0;
    GoToNextPatrolPoint();
  } else {
    SetAnimationState(false, false, false);
  }
}

void RiloAI::GoToNextPatrolPoint() {
  if (patrolPoints.empty()) return;
  // The index moves on before it is used: with four points she visits 1, 2, 3 and then 0. The
  // modulo needs a non-empty list, hence the return above.
  currentPatrolIndex = (currentPatrolIndex + 1) % static_cast<int>(patrolPoints.size());
  if (engine::SceneObject* point = patrolPoints[currentPatrolIndex].Get())
    MoveTowards(point->GetTransform().Position());
  else
    engine::Log::Error("RiloAI on '", Name(), "': patrol point ", currentPatrolIndex, " is gone; she waits there");
}

void RiloAI::FollowPlayer() {
  if (engine::Vector3::Distance(GetTransform().Position(), PlayerPosition()) > stopDistance) {
    if (agent) {
      agent->updateRotation = true;
      agent->speed = moveSpeed;
    }
    MoveTowards(PlayerPosition());
    SetAnimationState(true, false, false);
    return;
  }
  StopMoving();
  SetAnimationState(false, false, false);
  FaceTarget(PlayerPosition());
}

// Turns part of the way each frame, so it must be called repeatedly to complete a turn. At 60
// frames a second the fraction is about 0.083 of the remaining angle; a frame of 0.2 seconds or
// longer completes it.
void RiloAI::FaceTarget(engine::Vector3 point) {
  engine::Vector3 direction = UnitOrZero(point - GetTransform().Position());
  // Dropping the height keeps her upright. A point straight above or below leaves no direction to
  // look in, so she keeps her rotation.
  direction.y = 0;
  if (direction.SquaredLength() == 0) return;
  const float fraction = std::min(1.0f, engine::Time::DeltaTime() * TURN_RATE);
  GetTransform().SetRotation(
      engine::Quaternion::Slerp(GetTransform().Rotation(), engine::Quaternion::LookRotation(direction), fraction));
}

void RiloAI::MoveTowards(engine::Vector3 point) {
  if (!agent) return;
  // StopMoving leaves the agent stopped, and a new destination alone would not set it moving
  // again.
  agent->isStopped = false;
  agent->SetDestination(point);
}

void RiloAI::StopMoving() {
  if (!agent) return;
  agent->ResetPath();
  // Without this she would slide on with the speed she had when the path was dropped.
  agent->SetVelocity({});
  agent->isStopped = true;
}

// Writes all three flags together, so a flag from the previous state cannot linger. Callers pass
// at most one as true; all false means standing idle.
void RiloAI::SetAnimationState(bool walking, bool running, bool alert) {
  engine::Animator* own = animator.Get();
  if (!own) return;
  own->SetBool("IsWalking", walking);
  own->SetBool("IsRunning", running);
  own->SetBool("IsAlert", alert);
}

void RiloAI::PlaySound(const engine::AudioClipRef& clip, float volume, bool loop) {
  engine::AudioSource* source = audioSource.Get();
  if (!source) return;
  source->Stop();
  source->clip = clip;
  source->volume = volume;
  source->loop = loop;
  source->Play();
}

void RiloAI::GameOver() {
  if (gameOverTriggered) return;
  gameOverTriggered = true;
  engine::Log::Info("Игрок пойман! Игра окончена.");
  if (GameData* data = GameData::InstanceFor("RiloAI")) data->SetIsNightStarted(false);
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (FirstPersonController* controller = hero ? hero->firstPersonController.Get() : nullptr)
    controller->SetCanMove(false);
  else
    engine::Log::Error("RiloAI on '", Name(), "': no HeroPlayerScript with a firstPersonController to stop");
  FaceRilo();
  if (animator) animator->SetTrigger("Greet");
  if (HeroPlayerScript::OnCaught.Count() == 0)
    engine::Log::Error("RiloAI on '", Name(), "': no GameOverScreen hears it; the game-over panel is not shown");
  HeroPlayerScript::OnCaught.Invoke();
}

void RiloAI::FaceRilo() {
  if (!player) return;
  engine::Transform& body = player->GetTransform();
  engine::Vector3 direction = UnitOrZero(GetTransform().Position() - body.Position());
  direction.y = 0;
  // The direction was normalised before its height was dropped, so this measures steepness, not
  // distance: the player is left unturned when she is within about 2 degrees of straight above or
  // below.
  if (direction.SquaredLength() <= 0.001f) return;
  // Yaw 0 looks along +z, hence x before z. If she stands on the player's +x side, atan2(1, 0)
  // gives 90 degrees.
  const float yaw = std::atan2(direction.x, direction.z) * 180.0f / 3.14159265f;
  body.SetRotation(engine::Quaternion::Euler(0, yaw, 0));
  // The body takes its yaw from the look late in the frame, so the look turns too.
  if (CameraScript* look = CameraScript::Instance.Get()) look->h = yaw;
}
