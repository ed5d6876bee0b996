/*
 * Each frame projects the target into the view and hides the arrow if the point is on screen.
 * Otherwise the direction from the screen's centre to that point gives both the arrow's turn and
 * its place. A point behind the camera is mirrored first. Start takes the camera and hides the
 * arrow until Update finds a target that needs it.
 */
#include "game/hud/OffScreenIndicator.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "game/hud/ScreenPlacement.h"

namespace {

constexpr float TINY_LENGTH = 0.00001f;
constexpr float STRAIGHT_BEHIND = 0.1f;  // viewport x this close to the centre

// A vector too short to divide by gives zero instead of huge or undefined components.
engine::Vector3 Normalized(engine::Vector3 v) {
  const float length = v.Length();
  return length < TINY_LENGTH ? engine::Vector3{} : v / length;
}

engine::Vector2 Normalized(engine::Vector2 v) {
  const float length = v.Length();
  return length < TINY_LENGTH ? engine::Vector2{} : v / length;
}

}  // namespace

void OffScreenIndicator::Describe(engine::ClassBuilder<OffScreenIndicator>& c) {
  c.Field("target", &OffScreenIndicator::target)
      .Field("arrowUI", &OffScreenIndicator::arrowUI)
      .Field("edgePadding", &OffScreenIndicator::edgePadding)
      .State("cam", &OffScreenIndicator::cam)
      .Method("ActivateArrowUI", &OffScreenIndicator::ActivateArrowUI);
}

void OffScreenIndicator::Start() {
  cam = engine::Camera::Main();
  ActivateArrowUI(false);
}

void OffScreenIndicator::ActivateArrowUI(bool state) {
  if (!arrowUI) {
    engine::Log::Error("OffScreenIndicator on '", Name(), "': arrowUI is not set");
    return;
  }
  arrowUI->Object().SetActive(state);
}

void OffScreenIndicator::Update() {
  if (!target || !arrowUI) return;
  if (!cam) {
    if (!_reportedMissingCamera) engine::Log::Error("OffScreenIndicator on '", Name(), "': no main camera");
    _reportedMissingCamera = true;
    return;
  }
  const engine::Vector3 viewport = cam->WorldToViewportPoint(target->GetTransform().Position());
  const bool behind = viewport.z < 0;
  // Dividing by a negative depth flips the point through the viewport's centre, so 1 - value flips
  // it back: x 0.2 becomes 0.8.
  const engine::Vector3 seen = behind ? engine::Vector3{1 - viewport.x, 1 - viewport.y, 0} : viewport;
  const engine::Vector3 screen = cam->ViewportToScreenPoint(seen);
  const float width = static_cast<float>(engine::Screen::Width());
  const float height = static_cast<float>(engine::Screen::Height());
  // Being behind counts by itself, because the mirrored point can land inside the screen's bounds.
  const bool offScreen = behind || screen.x < 0 || screen.y < 0 || screen.x > width || screen.y > height;
  arrowUI->Object().SetActive(offScreen);
  if (!offScreen) return;

  const float halfWidth = static_cast<float>(engine::Screen::Width() / 2);
  const float halfHeight = static_cast<float>(engine::Screen::Height() / 2);
  // z counts in the length, so it shortens the x and y that remain: (1200, 0, 1600) has length
  // 2000 and leaves x = 0.6, which puts the arrow at 0.6 of the radius.
  const engine::Vector3 toward = Normalized(engine::Vector3{screen.x - halfWidth, screen.y - halfHeight, screen.z});
  engine::Vector2 direction{toward.x, toward.y};
  // Straight behind, the mirrored point swings from side to side: follow the view instead.
  if (behind && std::fabs(viewport.x - 0.5f) < STRAIGHT_BEHIND) {
    const engine::Vector3 forward = cam->GetTransform().Forward();
    direction = Normalized(engine::Vector2{forward.x, forward.y});
  }
  // atan2 measures from the right, and taking off 90 makes up the zero angle: up (0, 1) gives 0,
  // right (1, 0) gives -90.
  const float angle = std::atan2(direction.y, direction.x) * engine::RAD_TO_DEG - 90;
  arrowUI->GetTransform().SetLocalEulerAngles({0, 0, angle});

  // Both offsets use half the width as radius; the clamp keeps the arrow inside.
  const float radius = halfWidth - edgePadding;
  // On a 1920 x 1080 screen with padding 50 the radius is 910. Direction (1, 0) gives x = 1870,
  // just at the limit; (0, 1) gives y = 1450, cut to 1030. std::clamp needs its lower bound no
  // higher than its upper, so twice the padding must fit into both width and height.
  const engine::Vector2 place{std::clamp(direction.x * radius + halfWidth, edgePadding, width - edgePadding),
                              std::clamp(direction.y * radius + halfHeight, edgePadding, height - edgePadding)};
  hud::PlaceAtScreenPoint(*arrowUI, place);
}
