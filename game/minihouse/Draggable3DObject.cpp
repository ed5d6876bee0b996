/*
 * Turns the pointer's phases into a drag over a horizontal plane and ends it either back at the
 * old height or in the bin. A press that hits the object fixes the grip offset and the plane's
 * height, and later moves are projected onto that plane. Once the object comes near the bin, Drag
 * hands it to the SnapToTrash routine, which passes it to MiniHouseGameManager. The flags
 * isDragging and isSnapping tell the steps which of them is in charge.
 */
#include "game/minihouse/Draggable3DObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/core/AudioManager.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "game/minihouse/PrimaryPointer.h"

using engine::Log;
using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float PARALLEL = 1e-6f;  // a ray this flat never meets the floor plane
}

void Draggable3DObject::Describe(engine::ClassBuilder<Draggable3DObject>& c) {
  c.Field("snapDistance", &Draggable3DObject::snapDistance)
      .Field("liftAmount", &Draggable3DObject::liftAmount)
      .Field("arrow", &Draggable3DObject::arrow)
      .Field("dragAreaMin", &Draggable3DObject::dragAreaMin)
      .Field("dragAreaMax", &Draggable3DObject::dragAreaMax)
      .State("offset", &Draggable3DObject::offset)
      .State("isDragging", &Draggable3DObject::isDragging)
      .State("initialY", &Draggable3DObject::initialY)
      .State("cam", &Draggable3DObject::cam)
      .State("trashBin", &Draggable3DObject::trashBin)
      .State("isSnapping", &Draggable3DObject::isSnapping)
      .Method("TryStartDrag", &Draggable3DObject::TryStartDrag)
      .Method("Drag", &Draggable3DObject::Drag)
      .Method("EndDrag", &Draggable3DObject::EndDrag);
}

void Draggable3DObject::Start() {
  cam = engine::Camera::Main();
  // Looked up once; without a bin the object can still be dragged but never snaps.
  trashBin = GetWorld().FindWithTag(TRASH_BIN_TAG);
  if (!trashBin) Log::Warning("TrashBin not found! Make sure it has the tag 'TrashBin'");
}

void Draggable3DObject::Update() {
  FollowPointer();
  if (engine::SceneObject* hint = arrow.Get()) hint->SetActive(!isDragging && !isSnapping);
}

void Draggable3DObject::FollowPointer() {
  const PointerSample pointer = ReadPrimaryPointer();
  switch (pointer.phase) {
    case PointerPhase::Began:
      // A press on the HUD is meant for the HUD, not for what lies behind it.
      if (!IsOverUserInterface(pointer.position)) TryStartDrag(pointer.position);
      break;
    case PointerPhase::Moved:
      // The pointer is shared by all draggables, so only the one that took the press may follow
      // it.
      if (isDragging) Drag(pointer.position);
      break;
    case PointerPhase::Ended:
      if (isDragging) EndDrag();
      break;
    case PointerPhase::Stationary:
    case PointerPhase::None:
      break;
  }
}

void Draggable3DObject::TryStartDrag(Vector2 screenPoint) {
  const engine::Camera* view = cam.Get();
  if (!view) {
    Log::Error("Draggable3DObject on '", Name(), "': no main camera; the drag does not start");
    return;
  }
  const engine::Ray ray = view->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(ray.origin, ray.direction, engine::Physics::UNLIMITED, hit)) return;
  if (hit.object.Get() != &Object()) return;
  const Vector3 position = GetTransform().Position();
  // Keeps the grip where the finger landed: an object at x 3 touched at 2.8 gets 0.2, so a pointer
  // later at 4.8 puts it at 5 instead of jumping its centre to the finger.
  offset = {position.x - hit.point.x, 0, position.z - hit.point.z};
  // Read before the lift, since EndDrag lowers the object to this height and Drag uses it as its
  // plane.
  initialY = position.y;
  GetTransform().SetPosition({position.x, initialY + liftAmount, position.z});
  isDragging = true;
  if (AudioManager* sounds = AudioManager::Instance.Get()) sounds->Play_audioClip_ClothUp();
}

void Draggable3DObject::Drag(Vector2 screenPoint) {
  if (isSnapping) return;
  const engine::Camera* view = cam.Get();
  if (!view) return;
  const engine::Ray ray = view->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
  // Where the ray meets the floor plane the drag began on; a ray along the plane or
  // away from it meets nothing, and the object stays put.
  if (std::fabs(ray.direction.y) < PARALLEL) return;
  // Solves origin.y + along * direction.y = initialY. From height 10 to a plane at 0, a
  // direction.y of -0.5 gives 20; +0.5 gives -20, a point behind the camera.
  const float along = (initialY - ray.origin.y) / ray.direction.y;
  if (along < 0) return;
  const Vector3 point = ray.GetPoint(along);
  const float height = initialY + liftAmount;
  const Vector3 next = KeptInTheArea({point.x + offset.x, height, point.z + offset.z});
  if (engine::SceneObject* bin = trashBin.Get()) {
    const Vector3 binPoint = bin->GetTransform().Position();
    // Takes the dragged height, so only the horizontal distance counts. The position is already
    // clamped, so a bin further outside the area than snapDistance is out of reach.
    const Vector3 target{binPoint.x, height, binPoint.z};
    if (Vector3::Distance(next, target) < snapDistance) {
      // Both flags change before the glide starts, so no further move or release competes with it
      // for the position.
      isDragging = false;
      isSnapping = true;
      StartRoutine(SnapToTrash(target));
      return;
    }
  }
  GetTransform().SetPosition(next);
}

Vector3 Draggable3DObject::KeptInTheArea(Vector3 position) const {
  // Also keeps std::clamp within its contract, which is undefined when the lower bound exceeds the
  // upper.
  if (!(dragAreaMin.x < dragAreaMax.x && dragAreaMin.z < dragAreaMax.z)) return position;
  return {std::clamp(position.x, dragAreaMin.x, dragAreaMax.x), position.y,
          std::clamp(position.z, dragAreaMin.z, dragAreaMax.z)};
}

void Draggable3DObject::EndDrag() {
  isDragging = false;
  if (isSnapping) return;
  const Vector3 position = GetTransform().Position();
  GetTransform().SetPosition({position.x, initialY, position.z});
}

engine::Routine Draggable3DObject::SnapToTrash(Vector3 binPoint) {
  const Vector3 from = GetTransform().Position();
  // With frames of 0.05 s the fractions are 0, 0.25, 0.5 and 0.75; the line after the loop
  // supplies the exact end point.
  for (float elapsed = 0; elapsed < SNAP_SECONDS; elapsed += engine::Time::DeltaTime()) {
    GetTransform().SetPosition(Vector3::Lerp(from, binPoint, std::clamp(elapsed / SNAP_SECONDS, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
  GetTransform().SetPosition(binPoint);
  co_await engine::WaitForSeconds{SNAP_PAUSE};
  MiniHouseGameManager* house = MiniHouseGameManager::Instance.Get();
  if (!house) {
    Log::Error("Draggable3DObject on '", Name(), "': no MiniHouseGameManager to take it; it stays in the bin");
    co_return;
  }
  house->RemoveTrashItem(&Object());
}
