/*
 * Checks the built-in meshes as data and then as a camera sees them. The first test walks the
 * table of shapes, comparing bounds and testing each triangle's winding against its normals; the
 * second projects the quad to the screen and checks the sign of each triangle's area. Both read
 * the shared meshes from Mesh::Primitive and draw nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

struct Shape {
  MeshPrimitive primitive;
  Vector3 low, high;
  bool closed;  // every face looks away from the centre
};

// Sizes are in local units around the origin: the capsule and cylinder are 2 tall and 1 across,
// the plane is 10 by 10 in XZ, the quad 1 by 1 in XY.
const Shape SHAPES[] = {
    {MeshPrimitive::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshPrimitive::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
    {MeshPrimitive::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {MeshPrimitive::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
    {MeshPrimitive::Plane, {-5, 0, -5}, {5, 0, 5}, false},
    {MeshPrimitive::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false},
};

}  // namespace

// The renderer culls by winding: a face wound the wrong way is invisible from outside.
TEST(Mesh, PrimitivesHaveTheirSizeAndWindOutwards) {
  for (const Shape& shape : SHAPES) {
    const Mesh& mesh = Mesh::Primitive(shape.primitive);
    // The enum's value is used as the index into its names, so the two must keep the same order.
    SCOPED_TRACE(std::string(EnumNames(MeshPrimitive{})[static_cast<int>(shape.primitive)]));
    ASSERT_FALSE(mesh.indices.empty());
    // These are ASSERTs because the triangle loop below reads three indices at a time and uses
    // them unchecked to reach positions and normals.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size());
    for (std::uint32_t index : mesh.indices) ASSERT_LT(index, mesh.positions.size());
    for (const Vector3& n : mesh.normals) ASSERT_NEAR(n.Length(), 1, 1e-4f);
    const Vector3 low = mesh.BoundsMin(), high = mesh.BoundsMax();
    EXPECT_NEAR(low.x, shape.low.x, 1e-4f);
    EXPECT_NEAR(low.y, shape.low.y, 1e-4f);
    EXPECT_NEAR(low.z, shape.low.z, 1e-4f);
    EXPECT_NEAR(high.x, shape.high.x, 1e-4f);
    EXPECT_NEAR(high.y, shape.high.y, 1e-4f);
    EXPECT_NEAR(high.z, shape.high.z, 1e-4f);

    int faces = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
      const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                    c = mesh.positions[mesh.indices[i + 2]];
      // The cross product's direction follows the winding and its length is twice the area, so a
      // near-zero length has no direction worth testing.
      const Vector3 face = Vector3::Cross(b - a, c - a);
      if (face.Length() < 1e-7f) continue;  // the poles' sliver triangles
      ++faces;
      const Vector3 normal = mesh.normals[mesh.indices[i]];
      ASSERT_GT(Vector3::Dot(face, normal), 0) << "triangle " << i / 3;
      // The triangle's middle serves as the outward direction, which works for convex shapes
      // centred on the origin. On the flat shapes it lies in the face itself, so the product would
      // be 0 and fail.
      if (shape.closed) {
        ASSERT_GT(Vector3::Dot(face, (a + b + c) / 3), 0) << "triangle " << i / 3;
      }
    }
    // Fails a mesh whose triangles were all skipped as slivers.
    EXPECT_GT(faces, 0);
  }
}

// The renderer draws clockwise-on-screen triangles as front faces; a camera in
// front of the quad (looking along +z) must see them that way.
TEST(Mesh, AQuadSeenFromItsFrontIsClockwiseOnScreen) {
  Screen::SetSize(1280, 720);
  World world;
  Camera* camera = world.CreateObject("Eye").AddComponent<Camera>();
  camera->GetTransform().SetPosition({0, 0, -3});
  const Mesh& quad = Mesh::Primitive(MeshPrimitive::Quad);
  for (std::size_t i = 0; i < quad.indices.size(); i += 3) {
    const Vector3 a = camera->WorldToScreenPoint(quad.positions[quad.indices[i]]);
    const Vector3 b = camera->WorldToScreenPoint(quad.positions[quad.indices[i + 1]]);
    const Vector3 c = camera->WorldToScreenPoint(quad.positions[quad.indices[i + 2]]);
    // Twice the signed area. With y up, (0, 0), (0, 1), (1, 0) run clockwise and give 0 * 0 - 1 *
    // 1 = -1.
    const float signedArea = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    EXPECT_LT(signedArea, 0) << "triangle " << i / 3 << " is counter-clockwise";
  }
}
