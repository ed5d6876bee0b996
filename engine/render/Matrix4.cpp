/*
 * Builds pose, view and projection matrices and applies them to points and directions. Vectors are
 * columns, so the right-hand factor of a product acts first: projection * view * model. The
 * builders start from the identity and overwrite only the entries they need.
 */
#include "engine/render/Matrix4.h"

namespace engine {

Matrix4 Matrix4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  // Each column is where a scaled axis lands after rotation, so scale applies before rotation.
  const Vector3 x = rotation * Vector3{scale.x, 0, 0};
  const Vector3 y = rotation * Vector3{0, scale.y, 0};
  const Vector3 z = rotation * Vector3{0, 0, scale.z};
  Matrix4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
  r.m[12] = position.x, r.m[13] = position.y, r.m[14] = position.z;
  return r;
}

Matrix4 Matrix4::View(Vector3 position, Quaternion rotation) {
  const Quaternion inverse = rotation.Inverse();
  const Vector3 x = inverse * Vector3::Right();
  const Vector3 y = inverse * Vector3::Up();
  const Vector3 z = inverse * Vector3::Forward();
  // Undoing the pose gives inverse * (p - position), so the translation must be rotated too.
  const Vector3 t = inverse * -position;
  Matrix4 r;
  r.m[0] = x.x, r.m[1] = x.y, r.m[2] = x.z;
  r.m[4] = y.x, r.m[5] = y.y, r.m[6] = y.z;
  r.m[8] = z.x, r.m[9] = z.y, r.m[10] = z.z;
  r.m[12] = t.x, r.m[13] = t.y, r.m[14] = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float verticalFovDegrees, float aspect, float nearPlane, float farPlane) {
  const float f = 1.0f / std::tan(verticalFovDegrees * DEG_TO_RAD * 0.5f);
  Matrix4 r;
  r.At(0, 0) = f / aspect;
  r.At(1, 1) = f;
  // With planes 1 and 3 these entries are 2 and -3: depth 1 gives -1 / 1 = -1, depth 3 gives 3 / 3
  // = 1.
  r.At(2, 2) = (farPlane + nearPlane) / (farPlane - nearPlane);
  r.At(2, 3) = -2.0f * farPlane * nearPlane / (farPlane - nearPlane);
  // Copies camera depth into w for the later division, so the identity's 1 at (3, 3) must be
  // cleared.
  r.At(3, 2) = 1.0f;
  r.At(3, 3) = 0.0f;
  return r;
}

Matrix4 Matrix4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
  Matrix4 r;
  r.At(0, 0) = 1.0f / (halfHeight * aspect);
  r.At(1, 1) = 1.0f / halfHeight;
  // With planes 1 and 3, scale 1 and offset -2 map them to -1 and 1; w stays 1.
  r.At(2, 2) = 2.0f / (farPlane - nearPlane);
  r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, column);
      r.At(row, column) = sum;
    }
  return r;
}

void Matrix4::Transform(Vector3 p, float out[4]) const {
  for (int row = 0; row < 4; ++row) out[row] = At(row, 0) * p.x + At(row, 1) * p.y + At(row, 2) * p.z + At(row, 3);
}

Vector3 Matrix4::MultiplyPoint(Vector3 p) const {
  float v[4];
  Transform(p, v);
  // A zero w returns the undivided values. A negative w still divides, which flips the signs of
  // points behind a perspective camera.
  const float w = v[3] != 0 ? v[3] : 1.0f;
  return {v[0] / w, v[1] / w, v[2] / w};
}

// Skips the translation column; scale still applies, so a unit vector may change length.
Vector3 Matrix4::MultiplyDirection(Vector3 d) const {
  return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z, At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
          At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

}  // namespace engine
