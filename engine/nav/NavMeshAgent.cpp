/*
 * Passes an agent's requests and questions on to the NavSystem of its world, which does the
 * planning and moving; the agent itself holds settings and a few flags. Calls that ask for a
 * change mostly go through SystemFor, which logs an error when the world has no system, while the
 * getters stay quiet and answer with zero.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavSystem.h"

namespace engine {
namespace {

// `action` completes the sentence "cannot ...", so pass a verb phrase such as "warp". The result
// may be null after the error is logged, and callers test it.
NavSystem* SystemFor(const NavMeshAgent& agent, const char* action) {
  NavSystem* system = NavSystem::Of(agent.GetWorld());
  if (!system)
    Log::Error("NavMeshAgent on '", agent.Name(), "' cannot ", action, ": the world has no navigation system");
  return system;
}

}  // namespace

// State entries are given a getter alone, so they can be read but not set; Field entries point at
// the member itself.
void NavMeshAgent::Describe(ClassBuilder<NavMeshAgent>& c) {
  c.Field("speed", &NavMeshAgent::speed)
      .Field("acceleration", &NavMeshAgent::acceleration)
      .Field("angularSpeed", &NavMeshAgent::angularSpeed)
      .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
      .Field("autoBraking", &NavMeshAgent::autoBraking)
      .Field("radius", &NavMeshAgent::radius)
      .Field("height", &NavMeshAgent::height)
      .Field("baseOffset", &NavMeshAgent::baseOffset)
      .Field("updateRotation", &NavMeshAgent::updateRotation)
      .Field("isStopped", &NavMeshAgent::isStopped)
      .State("destination", &NavMeshAgent::Destination)
      .State("velocity", &NavMeshAgent::Velocity)
      .State("pathPending", &NavMeshAgent::PathPending)
      .State("hasPath", &NavMeshAgent::HasPath)
      .State("isPathPartial", &NavMeshAgent::IsPathPartial)
      .State("remainingDistance", &NavMeshAgent::RemainingDistance)
      .State("isOnNavMesh", &NavMeshAgent::IsOnNavMesh)
      .Method("SetDestination", &NavMeshAgent::SetDestination)
      .Method("ResetPath", &NavMeshAgent::ResetPath)
      .Method("Warp", &NavMeshAgent::Warp)
      .Method("SetVelocity", &NavMeshAgent::SetVelocity);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  NavSystem* system = SystemFor(*this, "set a destination");
  return system && system->SetDestination(*this, target);
}

Vector3 NavMeshAgent::Destination() const { return _hasDestination ? _destination : GetTransform().Position(); }

// With no system to ask, the flags are cleared here, so that HasPath, PathPending and
// IsPathPartial all turn false.
void NavMeshAgent::ResetPath() {
  if (NavSystem* system = NavSystem::Of(GetWorld()))
    system->ResetPath(*this);
  else
    _hasDestination = _pathPending = _partial = false;
}

bool NavMeshAgent::Warp(Vector3 position) {
  NavSystem* system = SystemFor(*this, "warp");
  return system && system->Warp(*this, position);
}

Vector3 NavMeshAgent::Velocity() const {
  const NavSystem* system = NavSystem::Of(GetWorld());
  return system ? system->Velocity(*this) : Vector3::Zero();
}

void NavMeshAgent::SetVelocity(Vector3 velocity) {
  if (NavSystem* system = SystemFor(*this, "take a velocity")) system->SetVelocity(*this, velocity);
}

float NavMeshAgent::RemainingDistance() const {
  const NavSystem* system = NavSystem::Of(GetWorld());
  return system ? system->RemainingDistance(*this) : 0;
}

// Disabling may happen in a world without navigation, so a missing system is no error here.
void NavMeshAgent::OnDisable() {
  if (NavSystem* system = NavSystem::Of(GetWorld())) system->Remove(*this);
}

}  // namespace engine
