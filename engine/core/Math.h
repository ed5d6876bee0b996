// Small value types for positions, rotations and colours. Angles in the public
// interface are degrees; Euler angles apply Z, then X, then Y (roll, pitch, yaw).
#pragma once

#include <cmath>

namespace engine {

constexpr float PI = 3.14159265358979f;
// Multiply by this before calling sin or cos: 90 degrees becomes about 1.5708.
constexpr float DEG_TO_RAD = PI / 180.0f;
constexpr float RAD_TO_DEG = 180.0f / PI;

struct Vector2 {
  float x = 0, y = 0;

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  // Compares the floats exactly, so two results that differ by rounding are unequal;
  // math::Approximately compares single floats with a tolerance.
  bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  // Saves the square root when only comparing, but the limit must then be squared too: a distance
  // of 3 is tested against 9.
  float SquaredLength() const { return x * x + y * y; }
  Vector2 Normalized() const {
    const float length = Length();
    // A vector no longer than 1e-6 gives zero instead of a division by almost nothing, so callers
    // cannot count on a length of 1.
    return length > 1e-6f ? *this / length : Vector2{};
  }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;

  static constexpr Vector3 Zero() { return {0, 0, 0}; }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Up() { return {0, 1, 0}; }
  // Forward is +Z, with +Y up and +X right; Quaternion::Euler rolls about this axis.
  static constexpr Vector3 Forward() { return {0, 0, 1}; }
  static constexpr Vector3 Right() { return {1, 0, 0}; }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  Vector3& operator*=(float s) { return *this = *this * s; }
  bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  float SquaredLength() const { return x * x + y * y + z * z; }
  Vector3 Normalized() const {
    const float length = Length();
    // As in Vector2, a tiny vector gives zero. LookRotation relies on this to detect a missing or
    // parallel direction.
    return length > 1e-6f ? *this / length : Vector3{};
  }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, as swapping the arguments flips the sign: Cross(Up, Forward) is Right, and
  // Cross(Right, Up) is Forward.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  // `t` is not clamped: 0 gives a, 1 gives about b, and 1.5 goes half the distance past b.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

// A rotation with the vector part in x, y, z and the scalar part in w. The default is the
// identity, not all zeros, so a fresh value turns nothing.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // Rotation by Z, then X, then Y degrees.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static float Angle(Quaternion a, Quaternion b);  // degrees between two rotations
  // `up` is only a hint: the resulting up axis is worked out again at right angles to `forward`. A
  // zero `forward` gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());

  // Euler angles in degrees, each in [0, 360).
  Vector3 EulerAngles() const;
  // Negating the vector part inverts only a unit quaternion; normalize first if the length may
  // have drifted.
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const;
  // In a * b the rotation b is applied first, then a, so swapping the factors usually changes the
  // result.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  bool operator==(const Quaternion&) const = default;
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  // Blends alpha like the other channels and does not clamp `t`, so values outside 0 to 1 can
  // leave the range of the two colours.
  static Color Lerp(Color p, Color q, float t) {
    return {p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  }
};

namespace math {
inline float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
inline float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Wraps an angle into [0, 360).
inline float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  // fmod keeps the sign of its input: -30 stays -30 and becomes 330 here.
  if (wrapped < 0) wrapped += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which must read as 0 to stay inside
  // the range.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}
// The tolerance is absolute. From 128 upwards neighbouring floats lie further apart than 1e-5, so
// the default then accepts only equal values.
inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }
}  // namespace math

}  // namespace engine
