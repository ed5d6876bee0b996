#include "engine/physics/BoxQueries.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

constexpr float NO_HIT = std::numeric_limits<float>::infinity();
constexpr float PARALLEL = 1e-12f;  // squared metres of motion across an axis: none

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

Vector3 WithAxis(Vector3 v, int axis, float value) {
  (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
  return v;
}

// First entry into a ball, as a fraction of the motion: 0 when it starts inside.
float IntoSphere(Vector3 from, Vector3 motion, Vector3 center, float radius) {
  const Vector3 offset = from - center;
  const float c = offset.SquaredLength() - radius * radius;
  if (c <= 0) return 0;
  const float b = Vector3::Dot(offset, motion);
  const float a = motion.SquaredLength();
  if (b >= 0 || a < PARALLEL) return NO_HIT;
  const float discriminant = b * b - a * c;
  if (discriminant < 0) return NO_HIT;
  return (-b - std::sqrt(discriminant)) / a;
}

// First entry into a capsule round the segment from `corner` along `axis` to the
// coordinate `end`: its cylinder, then its two end balls.
float IntoEdge(Vector3 from, Vector3 motion, Vector3 corner, int axis, float end, float radius) {
  const Vector3 across = WithAxis(from - corner, axis, 0);
  const Vector3 motionAcross = WithAxis(motion, axis, 0);
  const float low = std::min(Axis(corner, axis), end), high = std::max(Axis(corner, axis), end);
  float t = NO_HIT;
  const float c = across.SquaredLength() - radius * radius;
  if (c <= 0) {
    t = 0;
  } else {
    const float a = motionAcross.SquaredLength();
    const float b = Vector3::Dot(across, motionAcross);
    const float discriminant = b * b - a * c;
    if (a >= PARALLEL && b < 0 && discriminant >= 0) t = (-b - std::sqrt(discriminant)) / a;
  }
  if (t != NO_HIT) {
    const float along = Axis(from, axis) + Axis(motion, axis) * t;
    if (along < low || along > high) t = NO_HIT;  // past the cylinder's ends: the balls decide
  }
  t = std::min(t, IntoSphere(from, motion, corner, radius));
  return std::min(t, IntoSphere(from, motion, WithAxis(corner, axis, end), radius));
}

}  // namespace

BoxContact ContactWithBox(Vector3 point, const RoundedBox& box) {
  const Vector3 nearest{math::Clamp(point.x, -box.core.x, box.core.x), math::Clamp(point.y, -box.core.y, box.core.y),
                        math::Clamp(point.z, -box.core.z, box.core.z)};
  const Vector3 out = point - nearest;
  const float length = out.Length();
  BoxContact contact;
  if (length > 0) {
    contact.normal = out / length;
    contact.distance = length - box.radius;
    contact.point = nearest + contact.normal * box.radius;
    return contact;
  }
  // Inside the core: out through the nearest face.
  int axis = 0;
  float depth = NO_HIT;
  for (int i = 0; i < 3; ++i) {
    const float inside = Axis(box.core, i) - std::fabs(Axis(point, i));
    if (inside < depth) {
      depth = inside;
      axis = i;
    }
  }
  const float side = Axis(point, axis) < 0 ? -1.0f : 1.0f;
  contact.normal = WithAxis(Vector3{}, axis, side);
  contact.distance = -depth - box.radius;
  contact.point = WithAxis(point, axis, side * (Axis(box.core, axis) + box.radius));
  return contact;
}

// The box grown by the radius on every side is met first; where that entry lies beside
// an edge or a corner of the core, the rounded edges there decide.
std::optional<BoxHit> SweepPointAgainstBox(Vector3 from, Vector3 motion, const RoundedBox& box) {
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    const float extent = Axis(box.core, i) + box.radius;
    const float start = Axis(from, i), step = Axis(motion, i);
    if (step * step < PARALLEL) {
      if (std::fabs(start) > extent) return std::nullopt;
      continue;
    }
    float near = (-extent - start) / step, far = (extent - start) / step;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return std::nullopt;
  }
  const Vector3 entry = from + motion * enter;
  int outside = 0;
  Vector3 corner;
  for (int i = 0; i < 3; ++i) {
    const float core = Axis(box.core, i), at = Axis(entry, i);
    const bool beyond = std::fabs(at) > core;
    outside += beyond;
    corner = WithAxis(corner, i, at < 0 ? -core : core);
  }
  float t = enter;
  if (outside >= 2) {
    t = NO_HIT;
    for (int i = 0; i < 3; ++i) {
      const float core = Axis(box.core, i);
      // With two axes outside, the edge along the third; with three, the corner's three edges.
      if (outside == 2 && std::fabs(Axis(entry, i)) > core) continue;
      t = std::min(t, IntoEdge(from, motion, corner, i, -Axis(corner, i), box.radius));
    }
    if (!(t <= 1)) return std::nullopt;
  }
  BoxHit hit;
  hit.fraction = t;
  hit.contact = ContactWithBox(from + motion * t, box);
  return hit;
}

}  // namespace engine
