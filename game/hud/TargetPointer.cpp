#include "game/hud/TargetPointer.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/tasks/TaskManager.h"

void TargetPointer::Describe(engine::ClassBuilder<TargetPointer>& c) {
  c.Field("arrow", &TargetPointer::arrow)
      .Field("size", &TargetPointer::size)
      .Field("PointedTarget", &TargetPointer::PointedTarget)
      .Field("hoverOnScreen", &TargetPointer::hoverOnScreen)
      .Field("distanceAbove", &TargetPointer::distanceAbove)
      .Field("blindSpot", &TargetPointer::blindSpot)
      .Field("hoverAngle", &TargetPointer::hoverAngle)
      .State("xCenter", &TargetPointer::xCenter)
      .State("yCenter", &TargetPointer::yCenter)
      .State("halfSize", &TargetPointer::halfSize)
      .State("screenSlope", &TargetPointer::screenSlope)
      .State("errorless", &TargetPointer::errorless)
      .State("cam", &TargetPointer::cam)
      .Method("CalculateAngle", &TargetPointer::CalculateAngle)
      .Method("ProjectToEdge", &TargetPointer::ProjectToEdge);
}

void TargetPointer::Awake() {
  Instance = this;
  if (TaskManager* tasks = GetWorld().FindFirst<TaskManager>()) FollowTasks(*tasks);
}

// Only the scene's current pointer (the last created) turns to a task's marker.
void TargetPointer::FollowTasks(TaskManager& tasks) {
  tasks.onTaskAssigned.Subscribe(this, [this](TaskItem& task, bool) {
    if (Instance.Get() == this) PointAt(task);
  });
  tasks.onTargetRemoved.Subscribe(this, [this] {
    if (Instance.Get() == this) LetGo();
  });
  // A reset task is no longer the player's to do: its marker is not pointed at any more.
  tasks.onTaskReset.Subscribe(this, [this, manager = engine::Ref<TaskManager>(&tasks)](TaskItem& task) {
    if (Instance.Get() == this && task.ID == _pointedTaskId && manager && !manager->IsListed(task.ID)) LetGo();
  });
}

void TargetPointer::LetGo() {
  PointedTarget = nullptr;
  _pointedTaskId = NO_TASK;
}

void TargetPointer::PointAt(const TaskItem& task) {
  if (!task.ShowMarker || task.MarkerName.empty()) return;
  engine::SceneObject* target = GetWorld().Find(task.MarkerName);
  if (!target) return;
  SetEnabled(true);
  PointedTarget = target;
  _pointedTaskId = task.ID;
}

void TargetPointer::Start() {
  if (PointedTarget) RefreshCamera();
}

// The repaint measures again; measuring each frame as well keeps the fields the same
// in a run without a window, where no repaint comes.
void TargetPointer::LateUpdate() {
  if (!PointedTarget) return;
  if (engine::Time::Scale() != 0) RefreshCamera();
  if (errorless && cam) Measure();
}

void TargetPointer::RefreshCamera() {
  cam = GetComponent<engine::Camera>();
  // Worked out again at each refresh, so losing the camera or emptying the arrow name stops the
  // drawing quietly.
  errorless = cam && !arrow.empty();
}

void TargetPointer::Measure() {
  _width = cam->PixelWidth();
  _height = cam->PixelHeight();
  // The integer division comes first: a width of 801 gives 400, the same centre that DrawOffScreen
  // and ProjectToEdge work out from _width.
  xCenter = static_cast<float>(_width / 2);
  yCenter = static_cast<float>(_height / 2);
  halfSize = size * 0.5f;
  screenSlope = _width > 0 ? static_cast<float>(_height) / static_cast<float>(_width) : 0;
}

void TargetPointer::OnOverlay(engine::Overlay& overlay) {
  if (!PointedTarget) return;
  // While paused the camera found last is kept.
  if (engine::Time::Scale() != 0) RefreshCamera();
  if (!errorless || !cam) return;
  Measure();

  // With the default hoverAngle of 270 theta is 90: the cosine is 0 and the sine 1, so the point
  // lies distanceAbove straight along the camera's up axis.
  const float theta = hoverAngle - 180;
  const float radians = theta * engine::DEG_TO_RAD;
  const engine::Transform& view = cam->GetTransform();
  const engine::Vector3 pointed = PointedTarget->GetTransform().Position() +
                                  (std::cos(radians) * view.Right() + std::sin(radians) * view.Up()) * distanceAbove;
  engine::Vector3 viewport = cam->WorldToViewportPoint(pointed);
  if (viewport.z == 0) return;
  const bool behind = viewport.z < 0;
  if (behind) {
    viewport.x = -viewport.x;
    viewport.y = -viewport.y;
    // The band is tested on the negated coordinates, and one axis inside it is enough to drop the
    // arrow. With blindSpot 0.5 it runs from 0.25 to 0.75, so a projected x of -0.4 becomes 0.4
    // and nothing is drawn, whatever y is.
    const float low = 0.5f - blindSpot / 2, high = 0.5f + blindSpot / 2;
    auto inBand = [&](float v) { return v >= low && v <= high; };
    if (inBand(viewport.x) || inBand(viewport.y)) return;
  }
  const float width = static_cast<float>(_width), height = static_cast<float>(_height);
  // Viewport y grows upwards and overlay y downwards: at a height of 600, a viewport y of 0.25
  // becomes 450.
  const engine::Vector2 screen{viewport.x * width, height - viewport.y * height};
  // A target behind the camera counts as off-screen even if its coordinates fall inside the
  // rectangle.
  const bool offScreen = behind || screen.x < 0 || screen.y < 0 || screen.y > height || screen.x > width;
  if (offScreen)
    DrawOffScreen(overlay, screen);
  else if (hoverOnScreen)
    DrawHovering(overlay, screen, theta);
}

void TargetPointer::DrawOffScreen(engine::Overlay& overlay, engine::Vector2 screen) const {
  const float angle =
      CalculateAngle(static_cast<float>(_width / 2), static_cast<float>(_height / 2), screen.x, screen.y);
  const engine::Vector2 pivot = ProjectToEdge(screen.x, screen.y);
  // The square is centred on the pivot, so turning it does not shift it.
  overlay.DrawTexture({pivot.x - halfSize, pivot.y - halfSize, size, size}, arrow, angle, pivot);
}

void TargetPointer::DrawHovering(engine::Overlay& overlay, engine::Vector2 screen, float thetaDegrees) const {
  const float radians = thetaDegrees * engine::DEG_TO_RAD;
  // At theta 90 this is the point size pixels above the target point; the sine is subtracted
  // because overlay y grows downwards.
  const engine::Vector2 point{screen.x + std::cos(radians) * size, screen.y - std::sin(radians) * size};
  // The pivot is the middle of the arrow's left side. At theta 90 the turn is also 90 degrees, so
  // the arrow points down from there and its tip ends on the target point.
  overlay.DrawTexture({point.x, point.y - halfSize, size, size}, arrow, 180 - thetaDegrees, point);
}

float TargetPointer::CalculateAngle(float x1, float y1, float x2, float y2) const {
  const float dx = x2 - x1, dy = y2 - y1;
  // Straight up or down (or the same point) would divide by zero.
  if (dx == 0) return dy > 0 ? 90.0f : (dy < 0 ? -90.0f : 0.0f);
  // The arctangent covers only -90 to 90 degrees, so directions to the left need half a turn more:
  // dx -10 and dy 10 give -45, then 135.
  const float degrees = std::atan(dy / dx) * engine::RAD_TO_DEG;
  return dx < 0 ? degrees + 180 : degrees;
}

engine::Vector2 TargetPointer::ProjectToEdge(float x2, float y2) const {
  const float dx = x2 - static_cast<float>(_width / 2);
  const float dy = y2 - static_cast<float>(_height / 2);
  // A ray steeper than the screen's diagonal leaves through the top or bottom. At 800 x 600 the
  // slope is 0.75, so dx 400 with dy 600 (1.5) goes through the bottom.
  const bool throughTopOrBottom = dx == 0 ? dy != 0 : std::fabs(dy / dx) > screenSlope;
  if (throughTopOrBottom) {
    // Shortens the ray to end halfSize inside the edge; dy cannot be 0 in this branch. With dy 600
    // and size 30, t is 285 / 600 = 0.475, so dx 400 gives x = 400 + 190 = 590 and y = 585.
    const float t = (yCenter - halfSize) / std::fabs(dy);
    return {xCenter + dx * t, dy < 0 ? halfSize : static_cast<float>(_height) - halfSize};
  }
  if (dx == 0) return {static_cast<float>(_width) - halfSize, yCenter};  // the centre itself: no direction
  const float t = (xCenter - halfSize) / std::fabs(dx);
  return {dx < 0 ? halfSize : static_cast<float>(_width) - halfSize, yCenter + dy * t};
}
