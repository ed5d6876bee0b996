/*
 * Each frame projects the target's world position through the camera and hands the result to
 * hud::PlaceAtScreenPoint. A missing marker or camera is logged once, not every frame.
 */
#include "game/hud/MarkerUIFollow.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/hud/ScreenPlacement.h"

void MarkerUIFollow::Describe(engine::ClassBuilder<MarkerUIFollow>& c) {
  c.Field("target", &MarkerUIFollow::target)
      .Field("markerUI", &MarkerUIFollow::markerUI)
      .State("cam", &MarkerUIFollow::cam);
}

void MarkerUIFollow::Start() { cam = engine::Camera::Main(); }

void MarkerUIFollow::Update() {
  if (!target) return;
  if (!markerUI || !cam) {
    if (!_reportedMissing)
      engine::Log::Error("MarkerUIFollow on '", Name(), "': ", markerUI ? "no main camera" : "markerUI is not set");
    _reportedMissing = true;
    return;
  }
  const engine::Vector3 screen = cam->WorldToScreenPoint(target->GetTransform().Position());
  // A point behind the camera also projects to some x and y, so only the sign of the depth z tells
  // the two cases apart.
  markerUI->Object().SetActive(screen.z > 0);
  hud::PlaceAtScreenPoint(*markerUI, {screen.x, screen.y});
}
