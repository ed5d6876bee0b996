/*
 * Each LateUpdate copies the player's x, z and heading onto this object and keeps the object's own
 * height. The zoom buttons work separately, changing the orthographic size of the camera on the
 * same object.
 */
#include "game/hud/Minimap.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

void Minimap::Describe(engine::ClassBuilder<Minimap>& c) {
  c.Field("player", &Minimap::player)
      .Method("Click_ZoomIn", &Minimap::Click_ZoomIn)
      .Method("Click_ZoomOut", &Minimap::Click_ZoomOut);
}

void Minimap::LateUpdate() {
  if (!player) {
    if (!_reportedMissingPlayer) engine::Log::Error("Minimap on '", Name(), "': player is not set");
    _reportedMissingPlayer = true;
    return;
  }
  engine::Transform& own = GetTransform();
  const engine::Transform& followed = player->GetTransform();
  const engine::Vector3 at = followed.Position();
  own.SetPosition({at.x, own.Position().y, at.z});
  // A pitch of 90 looks straight down, and the yaw keeps the player's heading at the top of the
  // map: a heading of 30 gives (90, 30, 0).
  own.SetRotation(engine::Quaternion::Euler(90, followed.EulerAngles().y, 0));
}

void Minimap::Click_ZoomIn() {
  // The limit is tested before the step: 35 goes to 30, and at 30 a click does nothing.
  if (engine::Camera* camera = MapCamera(); camera && camera->orthographicSize > MIN_SIZE)
    camera->orthographicSize -= ZOOM_STEP;
}

void Minimap::Click_ZoomOut() {
  if (engine::Camera* camera = MapCamera(); camera && camera->orthographicSize < MAX_SIZE)
    camera->orthographicSize += ZOOM_STEP;
}

engine::Camera* Minimap::MapCamera() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera) engine::Log::Error("Minimap on '", Name(), "': no camera on its object; the zoom is skipped");
  return camera;
}
