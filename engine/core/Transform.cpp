#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Moved() {
  _movedAt = _object->GetWorld().NoteTransformChange();
  MarkStale();
}

void Transform::MarkStale() {
  if (_worldStale) return;  // so is its subtree
  _worldStale = true;
  for (Transform* child : _children) child->MarkStale();
}

std::uint64_t Transform::LastMoved() const {
  std::uint64_t latest = 0;
  for (const Transform* node = this; node; node = node->_parent) latest = std::max(latest, node->_movedAt);
  return latest;
}

bool Transform::MovedSince(std::uint64_t count) const {
  for (const Transform* node = this; node; node = node->_parent)
    if (node->_movedAt > count) return true;
  return false;
}

// The same chain of operations the uncached walk did, so a cached pose equals it exactly.
void Transform::RefreshWorldPose() const {
  if (!_worldStale) return;
  if (_parent) {
    _parent->RefreshWorldPose();
    _worldPosition = _parent->TransformPoint(_localPosition);
    _worldRotation = _parent->_worldRotation * _localRotation;
    _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
  } else {
    _worldPosition = _localPosition;
    _worldRotation = _localRotation;
    _worldScale = _localScale;
  }
  _worldStale = false;
}

void Transform::SetLocalPosition(Vector3 position) {
  _localPosition = position;
  Moved();
}

void Transform::SetLocalRotation(Quaternion rotation) {
  // Unit length keeps a rotation from also stretching the vectors it turns.
  _localRotation = rotation.Normalized();
  Moved();
}

void Transform::SetLocalEulerAngles(Vector3 degrees) {
  _localRotation = Quaternion::Euler(degrees);
  Moved();
}

void Transform::SetLocalScale(Vector3 scale) {
  _localScale = scale;
  Moved();
}

// The order is scale, rotate, offset. With position (10, 0, 0), scale 2 and no rotation, local (1,
// 0, 0) becomes (12, 0, 0).
Vector3 Transform::ToParentSpace(Vector3 local) const {
  return _localPosition + _localRotation * Vector3::Scale(_localScale, local);
}

// Undoes ToParentSpace in reverse order, so 12 in that example returns to 1. An axis scaled to
// almost zero has lost its coordinate and reads as 0 instead of dividing by zero.
Vector3 Transform::FromParentSpace(Vector3 parentPoint) const {
  const Vector3 unrotated = _localRotation.Inverse() * (parentPoint - _localPosition);
  auto divide = [](float value, float scale) { return std::fabs(scale) > 1e-9f ? value / scale : 0.0f; };
  return {divide(unrotated.x, _localScale.x), divide(unrotated.y, _localScale.y), divide(unrotated.z, _localScale.z)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = ToParentSpace(local);
  return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // The recursion undoes the root's transform first and this object's own last.
  return FromParentSpace(_parent ? _parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::Position() const {
  RefreshWorldPose();
  return _worldPosition;
}

void Transform::SetPosition(Vector3 position) {
  _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
  Moved();
}

Quaternion Transform::Rotation() const {
  RefreshWorldPose();
  return _worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
  // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
  // stops rounding errors from building up.
  _localRotation = (_parent ? _parent->Rotation().Inverse() * rotation : rotation).Normalized();
  Moved();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

Vector3 Transform::LossyScale() const {
  RefreshWorldPose();
  return _worldScale;
}

void Transform::LookAt(Vector3 worldTarget, Vector3 up) {
  const Vector3 direction = worldTarget - Position();
  // A target closer than about 1e-6 units gives no usable direction, so the rotation stays as it
  // was.
  if (direction.SquaredLength() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(direction, up));
}

Transform& Transform::Root() {
  Transform* node = this;
  while (node->_parent) node = node->_parent;
  return *node;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* node = this; node; node = node->_parent)
    if (node == &ancestor) return true;
  return false;
}

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == _parent) return true;
  // IsChildOf is true for the object itself, so this also refuses self-parenting. A cycle would
  // make every climb up the parent chain endless.
  if (parent && parent->IsChildOf(*this)) {
    Log::Error("Object '", _object->Name(), "' cannot become a child of its own descendant '", parent->Object().Name(),
               "'");
    return false;
  }
  // World values and the active state depend on the old parent, so they must be read before the
  // links change.
  const Vector3 position = Position();
  const Quaternion rotation = Rotation();
  const Vector3 scale = LossyScale();
  const bool wasActive = _object->ActiveInHierarchy();
  if (_parent) std::erase(_parent->_children, this);
  _parent = parent;
  if (_parent) _parent->_children.push_back(this);
  Moved();
  if (keepWorldPose) {
    SetPosition(position);
    SetRotation(rotation);
    const Vector3 parentScale = _parent ? _parent->LossyScale() : Vector3::One();
    // World scale 2 under a parent scale of 4 becomes local 0.5. Where the parent's scale is
    // almost zero, the value is kept undivided.
    auto divide = [](float value, float by) { return std::fabs(by) > 1e-9f ? value / by : value; };
    _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), divide(scale.z, parentScale.z)};
  }
  // A new parent can switch the object on or off in the hierarchy; the tree is refreshed only when
  // that happened.
  if (wasActive != _object->ActiveInHierarchy()) _object->GetWorld().RefreshTree(*_object);
  return true;
}

Transform* Transform::Child(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return _children[static_cast<std::size_t>(index)];
}

int Transform::SiblingIndex() const {
  if (!_parent) return 0;
  const auto& siblings = _parent->_children;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& siblings = _parent->_children;
  // Removing first makes the index the final position: in A, B, C, D, moving A to 2 gives B, C, A,
  // D. A negative or too large index means last.
  std::erase(siblings, this);
  if (index < 0 || index > static_cast<int>(siblings.size())) index = static_cast<int>(siblings.size());
  siblings.insert(siblings.begin() + index, this);
}

Transform* Transform::Find(std::string_view nameOrPath) const {
  const auto slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (Transform* child : _children) {
    if (child->Object().Name() != head || child->Object().IsDestroying()) continue;
    if (slash == std::string_view::npos) return child;
    // When the rest of the path is not under this child, the search goes on, so a later sibling of
    // the same name can still match.
    if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

std::string Transform::Path() const {
  std::string path = _object->Name();
  for (const Transform* node = _parent; node; node = node->_parent) path = node->Object().Name() + "/" + path;
  return path;
}

}  // namespace engine
