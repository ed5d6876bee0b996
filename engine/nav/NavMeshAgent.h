// NavMeshAgent: walks its object over the navigation mesh to a destination, along
// the corridor of polygons the path finder gives, steering round other agents.
// NavSystem moves it once a frame, after the components' per-frame steps; the
// fields are read again every frame, so game code may change them at any time.
// An agent off the mesh (placed or warped where there is none) stands still and
// says so in the log; it joins the mesh again when warped or moved onto it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshAgent : public Component {
 public:
  float speed = 3.5f;          // m/s, at most
  float acceleration = 8;      // m/s², speeding up and braking
  float angularSpeed = 120;    // degrees per second of its own turning
  float stoppingDistance = 0;  // metres short of the destination where it stops
  bool autoBraking = true;     // brakes so as to stop there instead of running past
  float radius = 0.5f;         // how far other agents keep off
  float height = 2;
  float baseOffset = 0;        // the object's pivot above the mesh
  bool updateRotation = true;  // the agent turns its object towards where it moves
  bool isStopped = false;      // stands still, keeping its path

  static void Describe(ClassBuilder<NavMeshAgent>& c);

  // Plans a path to the point of the mesh nearest `target`; where no way leads there,
  // to the nearest point it can reach, with a warning. False, with a warning, when the
  // agent is off the mesh or no mesh lies near the target (the path is kept).
  bool SetDestination(Vector3 target);
  // The destination on the mesh; the object's position while there is none.
  Vector3 Destination() const;
  // Forgets the path; the agent slows to a stop.
  void ResetPath();
  // Puts the agent at the mesh point nearest `position` and forgets the path. False,
  // with a warning, when no mesh lies near; then nothing changes.
  bool Warp(Vector3 position);

  Vector3 Velocity() const;
  // Moves at this velocity from now on, until steering or braking changes it.
  void SetVelocity(Vector3 velocity);
  // A destination was set and its path is still being planned: most paths are
  // planned whole when set, one too long for a single search over later frames.
  bool PathPending() const { return _pathPending; }
  bool HasPath() const { return _hasDestination; }
  // The path cannot reach the destination: the agent goes to the nearest point instead.
  bool IsPathPartial() const { return _hasDestination && _partial; }
  // Along the path to its end (0 within 5 cm); 0 without a path, the straight
  // distance while planning.
  float RemainingDistance() const;
  // Placed on the mesh (from its first frame step or request on).
  bool IsOnNavMesh() const { return _slot >= 0; }

  void OnDisable() override;

 private:
  friend class NavSystem;

  int _slot = -1;  // in the system's crowd; -1 while off the mesh
  bool _hasDestination = false;
  bool _pathPending = false;
  bool _partial = false;
  bool _partialWarned = false;
  bool _offMeshWarned = false;
  bool _targetWarned = false;
  Vector3 _destination;
  Vector3 _placedAt;   // the object's position as the system last left it
  Vector3 _offMeshAt;  // where placing it last failed
};

}  // namespace engine
