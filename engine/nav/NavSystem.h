// The navigation of one world, as an engine system: bakes the navigation mesh from
// the static colliders under NavMeshStatic marks (when a mark comes or goes, so at
// each scene load, and at the latest when something first needs the mesh), and moves
// every NavMeshAgent once a frame (frame step 4) as one crowd, so that agents keep
// off each other. Agents come from the world's per-type list.
// A fixed scene's mesh is baked when the content is built and stored (NavMeshStore)
// in a store folder as "<scene name>.navmesh"; it is read back when the geometry it
// was baked from is still the scene's, and baked again (with a note) when not.
// The application creates one beside its world; agents in a world without one stand still.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshData.h"

class dtCrowd;

namespace engine {

class NavMeshAgent;

struct NavMeshHit {
  Vector3 position;    // the point on the mesh
  float distance = 0;  // from the point asked about
};

class NavSystem final : public EngineSystem {
 public:
  // Joins `world`'s frame until destroyed; a world has at most one.
  explicit NavSystem(World& world, NavBakeSettings settings = {});
  ~NavSystem() override;
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  static NavSystem* Of(const World& world);
  static NavSystem* Current();

  void FrameStep(float seconds) override;

  // Where stored meshes are looked for, in the order added.
  void AddStoreFolder(std::filesystem::path folder) { _storeFolders.push_back(std::move(folder)); }
  // The fingerprint of the world's walkable geometry as it stands (NavMeshStore).
  std::uint64_t GeometryFingerprint();

  // A mark came or went: the mesh is baked again before its next use.
  void SourcesChanged() { _stale = true; }
  // The mesh, baked first when stale; nullptr when the scene gives none.
  const NavMeshData* Mesh();
  // The point of the mesh nearest `source`, if one lies within `maxDistance`.
  bool SamplePosition(Vector3 source, float maxDistance, NavMeshHit& hit);

  // --- for NavMeshAgent ---
  bool SetDestination(NavMeshAgent& agent, Vector3 target);
  void ResetPath(NavMeshAgent& agent);
  bool Warp(NavMeshAgent& agent, Vector3 position);
  void Remove(NavMeshAgent& agent);
  float RemainingDistance(const NavMeshAgent& agent) const;
  Vector3 Velocity(const NavMeshAgent& agent) const;
  void SetVelocity(NavMeshAgent& agent, Vector3 velocity);

 private:
  struct CrowdDeleter {
    void operator()(dtCrowd* crowd) const;
  };

  void Bake();
  std::unique_ptr<NavMeshData> StoredMesh(std::uint64_t fingerprint);
  bool MakeCrowd(int capacity);
  bool EnsurePlaced(NavMeshAgent& agent);
  bool Place(NavMeshAgent& agent, Vector3 feet);
  bool Request(NavMeshAgent& agent, Vector3 target, std::uint32_t poly);
  bool PlanNow(NavMeshAgent& agent, Vector3 aim, std::uint32_t aimPoly);
  void Prepare(NavMeshAgent& agent);
  void Follow(NavMeshAgent& agent, float seconds);
  void Turn(NavMeshAgent& agent, Vector3 velocity, float seconds);
  void ReportPath(NavMeshAgent& agent);
  void Detach(NavMeshAgent& agent);
  void ForgetPath(NavMeshAgent& agent);
  float TopSpeed(const NavMeshAgent& agent) const;

  World* _world;
  NavBakeSettings _settings;
  bool _stale = true;
  std::string _bakeError;
  std::vector<std::filesystem::path> _storeFolders;
  int _staleNotedScene = -1;  // the scene whose stored mesh was last found stale: noted once
  std::unique_ptr<NavMeshData> _data;
  std::unique_ptr<dtCrowd, CrowdDeleter> _crowd;
  std::vector<Ref<NavMeshAgent>> _slots;  // by crowd index
};

}  // namespace engine
