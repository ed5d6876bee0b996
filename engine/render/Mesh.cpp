#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int ROUND_SEGMENTS = 24;  // around the y axis
constexpr int ROUND_STACKS = 16;    // pole to pole

// Keeps positions, normals and uvs the same length, since one index picks from all three arrays.
std::uint32_t AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
  mesh.positions.push_back(position);
  mesh.normals.push_back(normal);
  mesh.uvs.push_back(uv);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Corners in order around the face; the winding is fixed afterwards.
void AddQuad(Mesh& mesh, std::array<Vector3, 4> corners, Vector3 normal) {
  static constexpr Vector2 UV[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  std::uint32_t first = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t index = AddVertex(mesh, corners[i], normal, UV[i]);
    if (i == 0) first = index;
  }
  // Splits the face along the diagonal from corner 0 to corner 2. No vertex is shared with another
  // face, so box edges stay sharp.
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

struct Ring {
  float phi;      // angle from the top pole, radians
  float yOffset;  // lifts the ring (a capsule's two halves)
};

// Rings from the top pole down, each joined to the next.
void AddRings(Mesh& mesh, float radius, const std::vector<Ring>& rings) {
  // Indices are offset by what the mesh already holds, so rings can be appended to a non-empty
  // mesh.
  const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
  for (std::size_t i = 0; i < rings.size(); ++i) {
    const float phi = rings[i].phi;
    // Segment 24 repeats the place of segment 0, but with u = 1. Without this seam vertex the last
    // strip would run the texture backwards from 23/24 to 0.
    for (int segment = 0; segment <= ROUND_SEGMENTS; ++segment) {
      const float theta = 2 * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
      const Vector3 normal{std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta)};
      const Vector3 position = normal * radius + Vector3{0, rings[i].yOffset, 0};
      AddVertex(mesh, position, normal, {static_cast<float>(segment) / ROUND_SEGMENTS, 1 - phi / PI});
    }
  }
  const std::uint32_t row = ROUND_SEGMENTS + 1;
  for (std::uint32_t ring = 0; ring + 1 < rings.size(); ++ring)
    for (std::uint32_t segment = 0; segment < ROUND_SEGMENTS; ++segment) {
      // a and b are the same segment on neighbouring rings, 25 vertices apart: with first = 0,
      // ring 1 and segment 3 give a = 28 and b = 53.
      const std::uint32_t a = first + ring * row + segment, b = a + row;
      mesh.indices.insert(mesh.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
}

// Both ends are included, so stacks 0 to 16 give 17 rings and half a capsule gives 9.
std::vector<Ring> SphereRings(int fromStack, int toStack, float yOffset) {
  std::vector<Ring> rings;
  for (int stack = fromStack; stack <= toStack; ++stack)
    rings.push_back({PI * static_cast<float>(stack) / ROUND_STACKS, yOffset});
  return rings;
}

// A vector of `length` along axis 0 (x), 1 (y) or 2 (z).
Vector3 AlongAxis(int axis, float length) {
  return {axis == 0 ? length : 0, axis == 1 ? length : 0, axis == 2 ? length : 0};
}

Mesh BuildBox() {
  Mesh mesh;
  const float h = 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {-1.0f, 1.0f}) {
      // u and v span the face; n points out of it.
      const Vector3 n = AlongAxis(axis, sign), u = AlongAxis((axis + 1) % 3, 1), v = AlongAxis((axis + 2) % 3, 1);
      const Vector3 c = n * h;
      AddQuad(mesh, {c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h}, n);
    }
  return mesh;
}

Mesh BuildCylinder() {
  Mesh mesh;
  const float r = 0.5f, h = 1.0f;
  const std::uint32_t first = static_cast<std::uint32_t>(mesh.positions.size());
  for (int segment = 0; segment <= ROUND_SEGMENTS; ++segment) {
    const float theta = 2 * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
    const Vector3 n{std::cos(theta), 0, std::sin(theta)};
    const float u = static_cast<float>(segment) / ROUND_SEGMENTS;
    // Top vertices land on even offsets and bottom ones on odd, which is why the side's indices
    // step by 2 per segment.
    AddVertex(mesh, n * r + Vector3{0, h, 0}, n, {u, 1});
    AddVertex(mesh, n * r - Vector3{0, h, 0}, n, {u, 0});
  }
  for (std::uint32_t segment = 0; segment < ROUND_SEGMENTS; ++segment) {
    const std::uint32_t a = first + segment * 2;
    mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  for (float sign : {-1.0f, 1.0f}) {
    const Vector3 n{0, sign, 0};
    // The caps get vertices of their own because their normals point along y, while those of the
    // side point away from the axis.
    const std::uint32_t centre = AddVertex(mesh, n * h, n, {0.5f, 0.5f});
    for (int segment = 0; segment <= ROUND_SEGMENTS; ++segment) {
      const float theta = 2 * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
      const float x = std::cos(theta), z = std::sin(theta);
      AddVertex(mesh, {x * r, sign * h, z * r}, n, {0.5f + x * 0.5f, 0.5f + z * 0.5f});
    }
    // The rim starts at centre + 1 and holds 25 vertices, so the last segment, 23, ends at centre
    // + 25.
    for (std::uint32_t segment = 0; segment < ROUND_SEGMENTS; ++segment)
      mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + segment, centre + 2 + segment});
  }
  return mesh;
}

// Makes every triangle wind outwards, whatever order its builder used.
void OrientTriangles(Mesh& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i], b = mesh.indices[i + 1], c = mesh.indices[i + 2];
    const Vector3 face = Vector3::Cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    // Only the sign of the dot product matters, so the sum is not normalised. A triangle without
    // area, as at the top pole, gives 0 and keeps its order.
    const Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(face, outward) < 0) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
  }
}

}  // namespace

Mesh Mesh::Build(MeshPrimitive shape) {
  Mesh mesh;
  switch (shape) {
    case MeshPrimitive::Box:
      mesh = BuildBox();
      break;
    case MeshPrimitive::Sphere:
      AddRings(mesh, 0.5f, SphereRings(0, ROUND_STACKS, 0));
      break;
    case MeshPrimitive::Capsule: {
      // Two hemispheres half a unit above and below the centre; the band between
      // the two equators makes the straight middle.
      std::vector<Ring> rings = SphereRings(0, ROUND_STACKS / 2, 0.5f);
      // The equator ring appears in both halves, at y = 0.5 and y = -0.5. Both copies have v =
      // 0.5, so the texture does not advance along the straight middle.
      const std::vector<Ring> bottom = SphereRings(ROUND_STACKS / 2, ROUND_STACKS, -0.5f);
      rings.insert(rings.end(), bottom.begin(), bottom.end());
      AddRings(mesh, 0.5f, rings);
      break;
    }
    case MeshPrimitive::Cylinder:
      mesh = BuildCylinder();
      break;
    case MeshPrimitive::Plane:
      AddQuad(mesh, {Vector3{-5, 0, -5}, Vector3{5, 0, -5}, Vector3{5, 0, 5}, Vector3{-5, 0, 5}}, Vector3::Up());
      break;
    case MeshPrimitive::Quad:
      AddQuad(mesh,
              {Vector3{-0.5f, -0.5f, 0}, Vector3{0.5f, -0.5f, 0}, Vector3{0.5f, 0.5f, 0}, Vector3{-0.5f, 0.5f, 0}},
              -Vector3::Forward());
      break;
  }
  OrientTriangles(mesh);
  return mesh;
}

const Mesh& Mesh::Primitive(MeshPrimitive shape) {
  // Built in enum order, because the lookup below uses the shape's value as an index without a
  // check. A new shape needs both sixes here raised and a case in Build.
  static const std::array<Mesh, 6> MESHES = [] {
    std::array<Mesh, 6> meshes;
    for (int i = 0; i < 6; ++i) meshes[i] = Build(static_cast<MeshPrimitive>(i));
    return meshes;
  }();
  return MESHES[static_cast<int>(shape)];
}

Vector3 Mesh::BoundsMin() const {
  Vector3 low{INFINITY, INFINITY, INFINITY};
  for (const Vector3& p : positions) low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
  // An empty mesh gives the zero vector instead of the infinities the search starts from.
  return positions.empty() ? Vector3{} : low;
}

Vector3 Mesh::BoundsMax() const {
  Vector3 high{-INFINITY, -INFINITY, -INFINITY};
  for (const Vector3& p : positions) high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  return positions.empty() ? Vector3{} : high;
}

}  // namespace engine
