/*
 * Keeps a townsperson walking in rounds: StartWalk runs Walk, which pauses, draws a target and
 * hands it to WalkTo, and CheckArrival, polled from Update, begins the next round. isGoingHome
 * changes both ends of this: Walk keeps its present target without a pause, and arrival
 * deactivates the object. Talking is no separate routine but a timestamp, LastTimeSpeking; while
 * it is recent, the agent is held still and arrival is not tested. _walk keeps the routine's
 * handle so that a new order can cancel a pause under way.
 */
#include "game/town/CivilianController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/speech/SpeechManager.h"
#include "game/town/CityPointsManager.h"

namespace {
constexpr const char* PLAYER_TAG = "Player";
constexpr float TURN_RATE = 2;  // share of the way per second of frame time
}  // namespace

void CivilianController::Describe(engine::ClassBuilder<CivilianController>& c) {
  c.Field("agent", &CivilianController::agent)
      .Field("Name", &CivilianController::Name)
      .Field("animator", &CivilianController::animator)
      .Field("Conversations", &CivilianController::Conversations)
      .Field("isGoingHome", &CivilianController::isGoingHome);
  c.State("hasPath", &CivilianController::hasPath)
      .State("target", &CivilianController::target)
      .State("lastCheckTime", &CivilianController::lastCheckTime)
      .State("LastTimeSpeking", &CivilianController::LastTimeSpeking)
      .State("IsTalking", &CivilianController::IsTalking);
  c.Method("SpeakwithHero", &CivilianController::SpeakwithHero)
      .Method("GoToHome", &CivilianController::GoToHome)
      .Method("OutFromHome", &CivilianController::OutFromHome)
      .Method("GoSomewhere", &CivilianController::GoSomewhere);
}

void CivilianController::OnEnable() {
  agent = GetComponent<engine::NavMeshAgent>();
  animator = GetComponent<engine::Animator>();
  StartWalk();
}

void CivilianController::Start() {
  CityPointsManager* points = CityPointsManager::Instance.Get();
  if (!points) {
    engine::Log::Error("CivilianController on '", Object().Name(),
                       "': no CityPointsManager; it starts where it stands");
    return;
  }
  engine::NavMeshAgent* walker = agent.Get();
  // The agent is off during the jump so that it does not steer the transform while the position is
  // set from outside.
  if (walker) walker->SetEnabled(false);
  GetTransform().SetPosition(points->GetRandomSpawnPoint());
  if (walker) walker->SetEnabled(true);
}

void CivilianController::Update() {
  if (engine::Animator* body = animator.Get()) body->SetFloat("Speed", agent ? agent->Velocity().Length() : 0.0f);
  if (IsTalking()) {
    SetStopped(true);
    FacePlayer();
  }
  CheckArrival();
}

void CivilianController::OnTriggerExit(engine::Collider& other) {
  // Once the player leaves, a new round begins; a pause already running is cancelled and starts
  // over.
  if (other.Object().CompareTag(PLAYER_TAG)) StartWalk();
}

bool CivilianController::IsTalking() const { return engine::Time::GameTime() - LastTimeSpeking <= TALK_SECONDS; }

void CivilianController::SpeakwithHero() {
  // Stamped before the checks below, so the civilian stops and turns to the player even when no
  // line can be said.
  LastTimeSpeking = engine::Time::GameTime();
  SetStopped(true);
  // The upper bound is exclusive, so this fires Talk0 or Talk1.
  if (engine::Animator* body = animator.Get()) body->SetTrigger("Talk" + std::to_string(engine::Random::Range(0, 2)));
  if (Conversations.empty()) {
    engine::Log::Error("CivilianController on '", Object().Name(), "': Conversations is empty; nothing to say");
    return;
  }
  SpeechManager* speech = SpeechManager::Instance.Get();
  if (!speech) {
    engine::Log::Error("CivilianController on '", Object().Name(), "': no SpeechManager; the line is not said");
    return;
  }
  const std::string& line = Conversations[engine::Random::Range(0, static_cast<int>(Conversations.size()))];
  SpeechInfo info;
  info.SpeakerName = Name;
  info.SpeechText = line;
  info.SpeakerObject = &Object();
  // Shown and voiced for as long as the civilian stands turned to the player.
  info.duration = static_cast<float>(TALK_SECONDS);
  info.voiceName = line;
  speech->ShowSpeech(info);
}

void CivilianController::GoToHome(engine::SceneObject* homeDoor) {
  // A pause under way would end by picking a street target instead of the door.
  if (_walk != 0) StopRoutine(_walk);
  _walk = 0;
  isGoingHome = true;
  // With isGoingHome set, an arrival switches the object off; clearing this keeps the old street
  // target from counting as one before WalkTo sets the door.
  hasPath = false;
  SetTargetAndWalkToHome(homeDoor);
}

void CivilianController::SetTargetAndWalkToHome(engine::SceneObject* home) {
  if (IsAtHome()) return;
  WalkTo(home, HOME_SPEED_MIN, HOME_SPEED_MAX);
}

void CivilianController::OutFromHome() {
  Object().SetActive(true);  // being enabled sets off for the door it stands at
  isGoingHome = false;
  hasPath = false;
  // isGoingHome is already cleared, so this walk pauses and draws a street target instead of
  // heading for the door.
  StartWalk();
}

void CivilianController::GoSomewhere() {
  CityPointsManager* points = CityPointsManager::Instance.Get();
  WalkTo(points ? points->GetRandomTargetPoint() : nullptr, WALK_SPEED_MIN, WALK_SPEED_MAX);
}

void CivilianController::StartWalk() {
  if (IsAtHome()) return;
  if (_walk != 0) StopRoutine(_walk);
  _walk = StartRoutine(Walk());
}

engine::Routine CivilianController::Walk() {
  if (IsAtHome()) co_return;
  if (!isGoingHome) {
    SetStopped(true);
    // The + 1 makes PAUSE_MAX_SECONDS itself a possible draw.
    co_await engine::WaitForSeconds{
        static_cast<double>(engine::Random::Range(PAUSE_MIN_SECONDS, PAUSE_MAX_SECONDS + 1))};
    CityPointsManager* points = CityPointsManager::Instance.Get();
    if (!points) {
      engine::Log::Error("CivilianController on '", Object().Name(), "': no CityPointsManager; it stays where it is");
      co_return;
    }
    target = points->GetRandomTargetPoint();
  }
  // The pause is over, so GoToHome and StartWalk have nothing left to cancel.
  _walk = 0;
  WalkTo(target.Get(), WALK_SPEED_MIN, WALK_SPEED_MAX);
}

// Street walks and walks home both end here. Without a destination or an agent it returns before
// changing target, speed or hasPath, so the earlier state stays.
void CivilianController::WalkTo(engine::SceneObject* destination, float minSpeed, float maxSpeed) {
  engine::NavMeshAgent* walker = agent.Get();
  if (!destination || !walker) {
    engine::Log::Error("CivilianController on '", Object().Name(),
                       "': ", walker ? "no place to walk to" : "no NavMeshAgent", "; it stays where it is");
    return;
  }
  target = destination;
  walker->speed = engine::Random::Range(minSpeed, maxSpeed);
  walker->isStopped = false;
  walker->SetDestination(destination->GetTransform().Position());
  hasPath = true;
}

void CivilianController::FacePlayer() {
  const engine::SceneObject* player = GetWorld().FindWithTag(PLAYER_TAG);
  if (!player) return;
  engine::Vector3 toPlayer = player->GetTransform().Position() - GetTransform().Position();
  // Standing on the same spot gives no direction to normalize, so the rotation is left alone.
  if (toPlayer.Length() < 0.00001f) return;
  const engine::Quaternion facing = engine::Quaternion::LookRotation(toPlayer.Normalized());
  engine::Transform& transform = GetTransform();
  // Each frame covers a share of the angle still left: at 0.02 s per frame that is 0.04 of it, so
  // the turn slows as it nears the player.
  transform.SetRotation(engine::Quaternion::Slerp(transform.Rotation(), facing, TURN_RATE * engine::Time::DeltaTime()));
}

void CivilianController::CheckArrival() {
  const double now = engine::Time::GameTime();
  engine::NavMeshAgent* walker = agent.Get();
  // hasPath marks a walk whose arrival is still to be handled. lastCheckTime moves only on
  // arrival, so the next one counts only after more than ARRIVAL_SETTLE_SECONDS.
  if (!hasPath || IsTalking() || !walker || !walker->HasPath() || now - lastCheckTime <= ARRIVAL_SETTLE_SECONDS) return;
  engine::SceneObject* destination = target.Get();
  if (!destination) return;
  if ((destination->GetTransform().Position() - GetTransform().Position()).Length() >= walker->stoppingDistance) return;
  lastCheckTime = now;
  hasPath = false;
  if (!isGoingHome) {
    StartWalk();
    return;
  }
  SetStopped(true);
  Object().SetActive(false);  // at home
}

void CivilianController::SetStopped(bool stopped) {
  if (engine::NavMeshAgent* walker = agent.Get()) walker->isStopped = stopped;
}
