/*
 * Projects the target's world position through the screen's camera and places this object's UiRect
 * there. It works in LateUpdate, so movement made in the frame's Update calls is already included.
 */
#include "game/minigames/ScreenLabel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/hud/ScreenPlacement.h"

namespace minigames {

void ScreenLabel::Describe(engine::ClassBuilder<ScreenLabel>& c) { c.Field("target", &ScreenLabel::target); }

engine::Camera* ScreenLabel::ScreenCamera() {
  // Searched from the root down and then kept; while the reference is empty, the next call
  // searches again.
  if (!_camera) _camera = GetTransform().Root().Object().GetComponentInChildren<engine::Camera>();
  return _camera.Get();
}

void ScreenLabel::LateUpdate() {
  if (!target) return;
  auto* rect = GetComponent<engine::UiRect>();
  engine::Camera* camera = ScreenCamera();
  if (!rect || !camera) {
    if (!_reportedMissing)
      engine::Log::Error("ScreenLabel on '", Name(), "': ", rect ? "no camera in its screen" : "no UiRect to place");
    // One report per label, not one per frame.
    _reportedMissing = true;
    return;
  }
  const engine::Vector3 screen = camera->WorldToScreenPoint(target->GetTransform().Position());
  hud::PlaceAtScreenPoint(*rect, {screen.x, screen.y});
}

}  // namespace minigames
