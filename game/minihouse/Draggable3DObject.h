// Draggable3DObject: a thing on the floor that the player drags with a finger (or
// the mouse) across the floor plane; brought close enough to the object tagged
// "TrashBin" it glides into the bin and the mini house removes it.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"

class Draggable3DObject : public engine::Component {
 public:
  static constexpr const char* TRASH_BIN_TAG = "TrashBin";
  static constexpr float SNAP_SECONDS = 0.2f;  // the glide into the bin
  static constexpr double SNAP_PAUSE = 0.1;    // seconds in the bin before it is removed

  engine::Vector3 offset;  // from the touched point to the object, horizontal (y always 0)
  bool isDragging = false;
  float initialY = 0;  // the object's height when the drag began
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::SceneObject> trashBin;
  bool isSnapping = false;                 // set once, never cleared: the object is on its way out
  float snapDistance = 2.5f;               // world units [Limit: >= 0]
  float liftAmount = 0.5f;                 // world units the object rises while dragged
  engine::Ref<engine::SceneObject> arrow;  // the hint above it, shown while it rests
  // The floor it may be dragged over (world x and z; y unused), so that no piece is
  // pulled through a wall or out of sight. Unbounded unless min is below max on both.
  engine::Vector3 dragAreaMin;
  engine::Vector3 dragAreaMax;

  static void Describe(engine::ClassBuilder<Draggable3DObject>& c);

  void Start() override;
  void Update() override;

  void TryStartDrag(engine::Vector2 screenPoint);
  void Drag(engine::Vector2 screenPoint);
  void EndDrag();
  engine::Routine SnapToTrash(engine::Vector3 binPoint);

 private:
  void FollowPointer();
  engine::Vector3 KeptInTheArea(engine::Vector3 position) const;
};
