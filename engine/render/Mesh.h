// Mesh: triangles with normals and texture coordinates, and the built-in
// primitive shapes that scenes name (box, sphere, capsule, cylinder, plane,
// quad). Front faces wind so that Cross(b - a, c - a) points outwards.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

// Sizes: box 1 on each side; sphere 1 across; capsule and cylinder 1 across and
// 2 tall along y; plane 10 x 10 facing up (+y); quad 1 x 1 facing back (-z), so
// a camera looking along +z sees its front.
enum class MeshPrimitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

inline std::span<const std::string_view> EnumNames(MeshPrimitive) {
  static constexpr std::array<std::string_view, 6> NAMES{"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"};
  static_assert(NamesMatchEnum<MeshPrimitive>(NAMES));
  return NAMES;
}
template <>
struct FieldCodec<MeshPrimitive> : NamedEnumCodec<MeshPrimitive> {};

struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;  // three per triangle

  // Built once per process; never changes.
  static const Mesh& Primitive(MeshPrimitive shape);
  static Mesh Build(MeshPrimitive shape);
  Vector3 BoundsMin() const;
  Vector3 BoundsMax() const;
};

}  // namespace engine
