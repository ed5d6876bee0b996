// A 4x4 matrix in column-major order, as OpenGL takes it. Built from poses
// (translation, rotation, scale) and camera projections.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Matrix4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[column * 4 + row]

  static Matrix4 Identity() { return {}; }
  static Matrix4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // World to camera space for a camera at `position` turned by `rotation` (scale ignored).
  static Matrix4 View(Vector3 position, Quaternion rotation);
  // Camera space has +z forward; depth `nearPlane`..`farPlane` maps to -1..1.
  static Matrix4 Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane);
  static Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

  float& At(int row, int column) { return m[column * 4 + row]; }
  float At(int row, int column) const { return m[column * 4 + row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;  // with the perspective division
  Vector3 MultiplyDirection(Vector3 d) const;
  // x, y, z and w of M * (p, 1), without division.
  void Transform(Vector3 p, float out[4]) const;
};

}  // namespace engine
