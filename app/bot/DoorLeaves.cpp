#include "app/bot/DoorLeaves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"

using engine::Vector3;

namespace {

Vector3 Flat(Vector3 v) { return {v.x, 0, v.z}; }

// The corners that lead the leg from `a` to `b` round the leaf's free end, if the leg crosses it.
std::vector<Vector3> WayRound(const DoorLeaf& leaf, Vector3 a, Vector3 b, float clearance) {
  const Vector3 along = Flat(leaf.end - leaf.hinge);
  const float length = along.Length();
  if (length < 1e-3f) return {};
  const Vector3 u = along * (1 / length);
  const Vector3 n{u.z, 0, -u.x};  // across the leaf, seen from above
  const float sideA = Vector3::Dot(Flat(a - leaf.hinge), n);
  const float sideB = Vector3::Dot(Flat(b - leaf.hinge), n);
  if ((sideA > 0) == (sideB > 0)) return {};  // the leg stays on one side of the leaf's line
  const Vector3 crossing = a + (b - a) * (sideA / (sideA - sideB));
  const float reach = Vector3::Dot(Flat(crossing - leaf.hinge), u);
  if (reach < 0 || reach > length + clearance) return {};
  const Vector3 tip = leaf.hinge + u * (length + clearance);
  const auto beside = [&](float side) {
    const Vector3 corner = tip + n * (side > 0 ? clearance : -clearance);
    return Vector3{corner.x, b.y, corner.z};
  };
  std::vector<Vector3> corners;
  // Already out past the free end: only the far side is left to go round to.
  if (Vector3::Dot(Flat(a - leaf.hinge), u) < length + clearance / 2) corners.push_back(beside(sideA));
  corners.push_back(beside(sideB));
  return corners;
}

}  // namespace

std::optional<DoorLeaf> LeafOf(const engine::SceneObject& door) {
  const engine::BoxCollider* box = door.GetComponent<engine::BoxCollider>();
  if (!box) return std::nullopt;
  const engine::Transform& transform = door.GetTransform();
  // The box reaches along the leaf's own x from its end at the hinge, to whichever side its centre lies.
  const float half = std::copysign(box->size.x / 2, box->center.x);
  const float reach = box->center.x + half;
  const Vector3 hinge = transform.TransformPoint({box->center.x - half, box->center.y, box->center.z});
  const Vector3 end = transform.TransformPoint({reach, box->center.y, box->center.z});
  return DoorLeaf{hinge, end};
}

std::vector<Vector3> RouteRoundLeaves(Vector3 from, const std::vector<Vector3>& route,
                                      const std::vector<DoorLeaf>& leaves, float clearance) {
  std::vector<Vector3> walked;
  std::vector<bool> roundAlready(leaves.size(), false);  // each leaf is gone round once
  Vector3 at = from;
  for (const Vector3& corner : route) {
    for (std::size_t i = 0; i < leaves.size(); ++i) {
      if (roundAlready[i]) continue;
      const std::vector<Vector3> round = WayRound(leaves[i], at, corner, clearance);
      if (round.empty()) continue;
      roundAlready[i] = true;
      walked.insert(walked.end(), round.begin(), round.end());
      at = round.back();
    }
    walked.push_back(corner);
    at = corner;
  }
  return walked;
}
