// Position, rotation and scale of a scene object, relative to its parent, and
// the parent/child tree in sibling order. The world pose is cached: a change
// marks the object and its subtree stale, and the next read recomputes it from
// the parent's (itself cached) pose.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject& object) : _object(&object) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& Object() const { return *_object; }

  Vector3 LocalPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 position);
  Quaternion LocalRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion rotation);
  Vector3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees);
  Vector3 LocalScale() const { return _localScale; }
  void SetLocalScale(Vector3 scale);

  Vector3 Position() const;
  void SetPosition(Vector3 position);
  Quaternion Rotation() const;
  void SetRotation(Quaternion rotation);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  Vector3 LossyScale() const;
  void SetPositionAndRotation(Vector3 position, Quaternion rotation);

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Rotation().Inverse() * world; }
  void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }
  void Rotate(Vector3 localEulerDegrees) { SetLocalRotation(_localRotation * Quaternion::Euler(localEulerDegrees)); }
  void LookAt(Vector3 worldTarget, Vector3 up = Vector3::Up());

  Transform* Parent() const { return _parent; }
  Transform& Root();
  // Keeps the world position and rotation unless told otherwise. Refuses (with an
  // error) to make an object its own ancestor.
  bool SetParent(Transform* parent, bool keepWorldPose = true);
  int ChildCount() const { return static_cast<int>(_children.size()); }
  Transform* Child(int index) const;
  const std::vector<Transform*>& Children() const { return _children; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  // A direct child by name, or a descendant by a path of names ("Panel/Title").
  Transform* Find(std::string_view nameOrPath) const;
  // The names from the root down to this object, joined by '/'.
  std::string Path() const;

  // The world's change count when this object or one of its ancestors last moved:
  // a reader that remembers the count it last looked at knows whether to look again.
  std::uint64_t LastMoved() const;
  // LastMoved() > count, stopping at the first ancestor that says so.
  bool MovedSince(std::uint64_t count) const;

 private:
  friend class World;
  Vector3 ToParentSpace(Vector3 local) const;
  Vector3 FromParentSpace(Vector3 parentPoint) const;
  // Tells the world (whose readers skip their walk while nothing moves) and marks
  // this subtree's cached world poses stale.
  void Moved();
  void MarkStale();
  void RefreshWorldPose() const;

  SceneObject* _object;
  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::One();

  // Stale implies every descendant is stale too, so marking stops at a stale child.
  mutable bool _worldStale = true;
  mutable Vector3 _worldPosition;
  mutable Quaternion _worldRotation;
  mutable Vector3 _worldScale = Vector3::One();
  std::uint64_t _movedAt = 0;  // the world's change count at this object's own last move
};

}  // namespace engine
