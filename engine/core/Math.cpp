/*
 * Builds rotations from angles or directions, blends and compares them, and reads them back as
 * angles. Callers see degrees; radians and half angles stay inside. Rotating a vector and Slerp
 * expect unit quaternions, which Normalized restores after drift.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 n = axis.Normalized();
  const float half = degrees * DEG_TO_RAD * 0.5f;
  const float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  // The rightmost factor turns a vector first, so this order of factors is what EulerAngles must
  // undo.
  return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
         AngleAxis(zDegrees, Vector3::Forward());
}

Vector3 Quaternion::EulerAngles() const {
  // Matrix terms of R = Ry * Rx * Rz, read back into the three angles.
  const float m12 = 2 * (y * z - w * x);
  // Rounding can push the term just past 1, where asin would give NaN.
  const float sinX = std::clamp(-m12, -1.0f, 1.0f);
  float ax, ay, az;
  if (std::fabs(sinX) > 0.99999f) {
    // Looking straight up or down: yaw and roll share an axis, so roll is taken as 0.
    ax = std::asin(sinX);
    // With roll 0 the matrix has m00 = cos(yaw) and m20 = -sin(yaw), hence the minus sign below.
    const float m20 = 2 * (x * z - w * y);
    const float m00 = 1 - 2 * (y * y + z * z);
    ay = std::atan2(-m20, m00);
    az = 0;
  } else {
    ax = std::asin(sinX);
    ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  }
  return {math::WrapDegrees(ax * RAD_TO_DEG), math::WrapDegrees(ay * RAD_TO_DEG), math::WrapDegrees(az * RAD_TO_DEG)};
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(x * x + y * y + z * z + w * w);
  if (length < 1e-9f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  const Vector3 u{x, y, z};
  // For a unit quaternion this equals q * v * inverse(q), with two cross products in place of two
  // quaternion products.
  const Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = math::Clamp01(t);
  float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
  if (cosine < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosine = -cosine;
  }
  // Below about 3.6 degrees of rotation sin(angle) nears zero, so a straight blend, normalized
  // again, replaces the division.
  if (cosine > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  const float angle = std::acos(cosine);
  const float sa = std::sin((1 - t) * angle) / std::sin(angle);
  const float sb = std::sin(t * angle) / std::sin(angle);
  return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  const float dot = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(dot, 1.0f)) * RAD_TO_DEG;
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f.SquaredLength() < 1e-12f) return Identity();
  Vector3 r = Vector3::Cross(up, f).Normalized();
  // Looking along `up` leaves no sideways direction. With f = (0, 1, 0) this gives r = (-1, 0, 0).
  if (r.SquaredLength() < 1e-12f) r = Vector3::Cross(Vector3::Forward(), f).Normalized();
  const Vector3 u = Vector3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  const float trace = r.x + u.y + f.z;
  Quaternion q;
  // Each branch divides by a component that is large enough to keep `s` away from zero. With no
  // rotation the trace is 3, so s = 4 and w = 1.
  if (trace > 0) {
    const float s = std::sqrt(trace + 1.0f) * 2;
    q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
  } else if (r.x > u.y && r.x > f.z) {
    const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
    q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
  } else if (u.y > f.z) {
    const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
    q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
  } else {
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
    q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
  }
  return q.Normalized();
}

}  // namespace engine
