// TargetPointer: a self-drawn pointer in the overlay pass. An arrow texture
// hovers next to an on-screen target, or is pinned to the screen edge towards
// an off-screen one. Uses the camera on its own object. It follows the scene's
// task manager: an assigned task with a marker is pointed at, and the target goes
// when the manager removes it or resets that task.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Overlay.h"

namespace engine {
class Camera;
}
class TaskItem;
class TaskManager;

class TargetPointer : public engine::Component, public engine::OverlayDrawer {
 public:
  static inline engine::Ref<TargetPointer> Instance;  // the last one created

  std::string arrow;                               // sprite; points right (+x) when unturned
  float size = 30;                                 // pixels, side of the arrow's square [Limit: > 0]
  engine::Ref<engine::SceneObject> PointedTarget;  // none disables the pointer
  bool hoverOnScreen = true;                       // also draw next to an on-screen target
  float distanceAbove = 20;                        // world units from the target to the pointed-at point
  float blindSpot = 0.5f;                          // viewport fraction: central band without arrows for targets behind
  float hoverAngle = 270;                          // degrees, in the camera's right/up plane
  float xCenter = 0;                               // pixels, refreshed every repaint
  float yCenter = 0;
  float halfSize = 0;
  float screenSlope = 0;            // height over width
  bool errorless = false;           // own camera and arrow both present
  engine::Ref<engine::Camera> cam;  // the camera on the same object

  static void Describe(engine::ClassBuilder<TargetPointer>& c);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnOverlay(engine::Overlay& overlay) override;

  // Degrees from the first point to the second, in overlay coordinates (clockwise on screen).
  float CalculateAngle(float x1, float y1, float x2, float y2) const;
  // The point just inside the screen edge towards (x2, y2), overlay coordinates.
  engine::Vector2 ProjectToEdge(float x2, float y2) const;

 private:
  void FollowTasks(TaskManager& tasks);
  void PointAt(const TaskItem& task);
  void LetGo();
  void RefreshCamera();
  // The centre, slope and half size of the camera's pixel rectangle.
  void Measure();
  void DrawOffScreen(engine::Overlay& overlay, engine::Vector2 screen) const;
  void DrawHovering(engine::Overlay& overlay, engine::Vector2 screen, float thetaDegrees) const;

  static constexpr int NO_TASK = -1;
  int _pointedTaskId = NO_TASK;  // the task whose marker is PointedTarget
  int _width = 0;                // the camera's pixels, as measured at the last repaint
  int _height = 0;
};
