// NavMeshStore: navigation meshes baked ahead (when the content is built) and kept
// beside their scene, one file a scene. Each file carries the fingerprint of the
// walkable geometry and bake sizes it was baked from; a file whose fingerprint no
// longer matches the scene's geometry is stale and the mesh is baked again.
// File layout (native byte order, as Detour's tile itself):
//   8 bytes "RILONAV1", u64 fingerprint, u64 checksum of the tile, u32 tile size, the tile.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/nav/NavMeshData.h"

namespace engine {

struct NavGeometry;

class NavMeshStore {
 public:
  enum class Outcome { Read, Missing, Stale, Damaged };
  static constexpr const char* EXTENSION = ".navmesh";

  // Of everything a bake reads: the triangles, their walkable marks, the closed
  // shapes and the bake's sizes.
  static std::uint64_t Fingerprint(const NavGeometry& geometry, const NavBakeSettings& settings);

  // Writes through a temporary file, so that a reader never sees half a mesh.
  static bool Write(const std::filesystem::path& file, std::uint64_t fingerprint, const NavMeshData& mesh,
                    std::string& error);
  // The stored mesh when the file is whole and its fingerprint is `fingerprint`;
  // otherwise nullptr, the outcome saying why, and `error` the detail of a damaged file.
  static std::unique_ptr<NavMeshData> Read(const std::filesystem::path& file, std::uint64_t fingerprint,
                                           const NavBakeSettings& settings, Outcome& outcome, std::string& error);
};

}  // namespace engine
