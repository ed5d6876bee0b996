// Closed-form queries against a box as Bullet shapes it: a core box whose faces,
// edges and corners are rounded by a radius (its collision margin, plus the probe's
// own: a sphere's radius, or a capsule's). The character's sweeps and the sphere
// probes meet mostly boxes (floors, walls, furniture, doors); these answer them in
// the box's own frame, without Bullet's iterative GJK. Relies on nothing but Math.
#pragma once

#include <optional>

#include "engine/core/Math.h"

namespace engine {

// Centred on the origin of its own frame.
struct RoundedBox {
  Vector3 core;      // half extents of the core, metres, each >= 0
  float radius = 0;  // how far the surface lies outside the core, metres, >= 0
};

struct BoxContact {
  float distance = 0;  // from the rounded surface, metres; below 0 inside it
  Vector3 normal;      // out of the box, at the surface point nearest the probe
  Vector3 point;       // that surface point
};

// Where `point` stands against `box`.
BoxContact ContactWithBox(Vector3 point, const RoundedBox& box);

struct BoxHit {
  float fraction = 0;  // of the motion, 0 to 1; 0 when the point starts on or inside the surface
  BoxContact contact;  // at the hit
};

// The first touch of a point moved by `motion` from `from`; nothing when it misses.
std::optional<BoxHit> SweepPointAgainstBox(Vector3 from, Vector3 motion, const RoundedBox& box);

}  // namespace engine
