/*
 * Builds five primitive shapes in code as plain triangle lists and hands them out by name. Each
 * builder starts from an empty mesh and appends faces, mostly through a shared quad helper, and
 * the round shapes take their rim points from one circle function. Corners are not shared between
 * faces. Lookup creates the whole table once and then only reads it.
 */
#include "engine/physics/PrimitiveMesh.h"

#include <cmath>
#include <map>
#include <string>

namespace engine {
namespace {

constexpr int ROUND_SEGMENTS = 16;

// Corners go round the edge in order, since the split runs along the diagonal a-c: triangles a, b,
// c and a, c, d. Indices count from the vertices already there, so a second quad uses 4 to 7.
void AddQuad(PrimitiveMesh& mesh, Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  const int first = static_cast<int>(mesh.vertices.size());
  mesh.vertices.insert(mesh.vertices.end(), {a, b, c, d});
  mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

PrimitiveMesh Box() {
  PrimitiveMesh mesh;
  const float h = 0.5f;
  AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h});
  AddQuad(mesh, {h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h});
  AddQuad(mesh, {h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h});
  AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h});
  AddQuad(mesh, {-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h});
  AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h});
  return mesh;
}

PrimitiveMesh Plane() {
  PrimitiveMesh mesh;
  AddQuad(mesh, {-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5});
  return mesh;
}

PrimitiveMesh Quad() {
  PrimitiveMesh mesh;
  AddQuad(mesh, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  return mesh;
}

// Segment 4 of 16 is a quarter turn and gives (0, y, radius). Callers also pass segment 16, which
// meets segment 0 again up to rounding and closes the ring.
Vector3 Around(int segment, float radius, float y) {
  const float angle = 2 * PI * static_cast<float>(segment) / ROUND_SEGMENTS;
  return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

PrimitiveMesh Cylinder() {
  PrimitiveMesh mesh;
  for (int i = 0; i < ROUND_SEGMENTS; ++i) {
    AddQuad(mesh, Around(i, 0.5f, -1), Around(i + 1, 0.5f, -1), Around(i + 1, 0.5f, 1), Around(i, 0.5f, 1));
    // Taken after AddQuad has grown the list, so the six cap vertices that follow are first to
    // first + 5.
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), {{0, 1, 0}, Around(i, 0.5f, 1), Around(i + 1, 0.5f, 1)});
    mesh.vertices.insert(mesh.vertices.end(), {{0, -1, 0}, Around(i + 1, 0.5f, -1), Around(i, 0.5f, -1)});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first + 3, first + 4, first + 5});
  }
  return mesh;
}

PrimitiveMesh Sphere() {
  PrimitiveMesh mesh;
  constexpr int STACKS = ROUND_SEGMENTS / 2;
  auto point = [](int stack, int segment) {
    const float polar = PI * static_cast<float>(stack) / STACKS;
    return Around(segment, 0.5f * std::sin(polar), 0.5f * std::cos(polar));
  };
  // Stack 0 is the top pole, where the ring has radius 0. Quads touching a pole have two corners
  // together, so one of their two triangles has practically no area.
  for (int stack = 0; stack < STACKS; ++stack)
    for (int i = 0; i < ROUND_SEGMENTS; ++i)
      AddQuad(mesh, point(stack, i), point(stack, i + 1), point(stack + 1, i + 1), point(stack + 1, i));
  return mesh;
}

}  // namespace

const PrimitiveMesh* PrimitiveMesh::Find(std::string_view name) {
  // Built on the first call and never changed, so returned pointers stay valid until the program's
  // static objects are destroyed. The transparent comparison lets a string_view be looked up
  // without making a string.
  static const std::map<std::string, PrimitiveMesh, std::less<>> meshes = {
      {"box", Box()}, {"plane", Plane()}, {"quad", Quad()}, {"cylinder", Cylinder()}, {"sphere", Sphere()}};
  auto found = meshes.find(name);
  return found == meshes.end() ? nullptr : &found->second;
}

}  // namespace engine
