#include "game/minihouse/SwipeDetector.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "game/minihouse/PrimaryPointer.h"
#include "game/minihouse/VegetableSlicer.h"

using engine::Log;

void SwipeDetector::Describe(engine::ClassBuilder<SwipeDetector>& c) {
  c.Field("sliceLayer", &SwipeDetector::sliceLayer)
      .Field("cookingCamera", &SwipeDetector::cookingCamera)
      .State("startTouchPos", &SwipeDetector::startTouchPos)
      .State("isSwiping", &SwipeDetector::isSwiping)
      .Method("BeginSwipe", &SwipeDetector::BeginSwipe)
      .Method("EndSwipe", &SwipeDetector::EndSwipe);
}

void SwipeDetector::Update() {
  const PointerSample pointer = ReadPrimaryPointer();
  if (pointer.phase == PointerPhase::Began) {
    Log::Debug("GetMouseButtonDown 0");
    // A press on the HUD (the pause menu's buttons lie over the board) is no swipe.
    if (!IsOverUserInterface(pointer.position)) BeginSwipe(pointer.position);
  } else if (pointer.phase == PointerPhase::Ended && isSwiping) {
    EndSwipe(pointer.position);
  }
}

void SwipeDetector::BeginSwipe(engine::Vector2 screenPoint) {
  startTouchPos = screenPoint;
  isSwiping = true;
  Log::Debug("isSwiping true");
}

bool SwipeDetector::EndSwipe(engine::Vector2 screenPoint) {
  isSwiping = false;
  const engine::Camera* camera = cookingCamera.Get();
  if (!camera) {
    Log::Error("SwipeDetector on '", Name(), "': cookingCamera is not set; the swipe cuts nothing");
    return false;
  }
  const engine::Vector2 middle = (startTouchPos + screenPoint) * 0.5f;
  const engine::Ray ray = camera->ScreenPointToRay({middle.x, middle.y, 0});
  Log::Debug("Ray - ", ray.ToString());
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, SWIPE_REACH, hit, sliceLayer)) return false;
  engine::SceneObject* object = hit.object.Get();
  VegetableSlicer* slicer = object ? object->GetComponent<VegetableSlicer>() : nullptr;
  if (!slicer || slicer->IsFinished()) return false;
  slicer->SliceNextPiece();
  return true;
}
