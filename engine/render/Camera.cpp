/*
 * Holds a camera's settings and converts points between world, viewport and screen space. The
 * conversions rest on HalfExtent, half the view's size (at distance 1 in perspective), and
 * PixelRect, the camera's part of the screen. Screen conversions pass through viewport space,
 * where 0 to 1 spans the view, and z carries the distance along the camera's forward axis. Results
 * are worked out on each call from the fields, the transform and the Screen size, so a change to
 * these counts at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace engine {

void Camera::Describe(ClassBuilder<Camera>& c) {
  c.Field("orthographic", &Camera::orthographic)
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("rect", &Camera::rect)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::Main() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  // The first live camera with the tag wins, and the search runs anew on each call, so a loop
  // should keep the result.
  for (Camera* camera : world->Live<Camera>())
    if (camera->Object().CompareTag(MAIN_CAMERA_TAG)) return camera;
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  World* world = World::CurrentOrNull();
  if (!world) return {};
  std::vector<Camera*> cameras = world->Live<Camera>();
  // A stable sort keeps cameras of equal depth in the order Live lists them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

ViewportRect Camera::PixelRect() const {
  const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  // Clipped to the screen, as a rectangle partly outside it can only draw its inside.
  const float x0 = math::Clamp01(rect.x), y0 = math::Clamp01(rect.y);
  // Both edges are clamped before the size is taken: x = -0.25 with width 0.5 gives edges 0 and
  // 0.25, so a quarter of the screen and not half. A negative width ends as 0.
  const float x1 = math::Clamp01(rect.x + rect.width), y1 = math::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

int Camera::PixelWidth() const { return static_cast<int>(std::lround(PixelRect().width)); }
int Camera::PixelHeight() const { return static_cast<int>(std::lround(PixelRect().height)); }

float Camera::Aspect() const {
  const ViewportRect pixels = PixelRect();
  // A rectangle without height gives 1 in place of a division by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1.0f;
}

Vector2 Camera::HalfExtent() const {
  const float aspect = Aspect();
  if (orthographic) return {orthographicSize * aspect, orthographicSize};
  // The field of view is the full vertical angle: 90 degrees gives tan(45) = 1, so at distance 10
  // the view reaches 10 up and 10 down. The clamp keeps the tangent finite and above zero.
  const float halfHeight = std::tan(math::Clamp(fieldOfView, 1e-3f, 179.999f) * DEG_TO_RAD * 0.5f);
  return {halfHeight * aspect, halfHeight};
}

Matrix4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  return Matrix4::View(t.Position(), t.Rotation());
}

Matrix4 Camera::ProjectionMatrix() const {
  if (orthographic) return Matrix4::Orthographic(orthographicSize, Aspect(), nearClipPlane, farClipPlane);
  return Matrix4::Perspective(fieldOfView, Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = GetTransform();
  // Undoes the camera's position and then its rotation; the transform's scale plays no part.
  const Vector3 local = t.Rotation().Inverse() * (world - t.Position());
  const Vector2 half = HalfExtent();
  float x = local.x / half.x, y = local.y / half.y;
  if (!orthographic) {
    // On the camera's own plane there is no projection; the centre is the least surprising answer.
    if (std::fabs(local.z) < 1e-7f) return {0.5f, 0.5f, local.z};
    x /= local.z;
    y /= local.z;
  }
  // Moves -1..1 to 0..1. With a 90 degree view and aspect 1, local (5, 0, 10) gives x = 5 / 10 =
  // 0.5 and so 0.75. Behind a perspective camera z is negative and x and y come out mirrored, so
  // callers should check its sign.
  return {(x + 1) * 0.5f, (y + 1) * 0.5f, local.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  const ViewportRect pixels = PixelRect();
  return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  const ViewportRect pixels = PixelRect();
  // An empty rectangle divides by 1 instead of 0.
  const float w = pixels.width > 0 ? pixels.width : 1, h = pixels.height > 0 ? pixels.height : 1;
  return {(screen.x - pixels.x) / w, (screen.y - pixels.y) / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = GetTransform();
  const Vector2 half = HalfExtent();
  const float x = (viewport.x * 2 - 1) * half.x, y = (viewport.y * 2 - 1) * half.y;
  // Reverses WorldToViewportPoint: x = 0.75 becomes 0.5, and at z = 10 in that same view 5 again.
  // In perspective, z = 0 puts every point at the camera's position.
  const Vector3 local = orthographic ? Vector3{x, y, viewport.z} : Vector3{x * viewport.z, y * viewport.z, viewport.z};
  return t.Position() + t.Rotation() * local;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Transform& t = GetTransform();
  const Vector3 onNearPlane = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNearPlane, t.Forward());
  // Perspective rays fan out from the camera through the near-plane point, while orthographic ones
  // run parallel. The direction comes from that offset, so nearClipPlane must not be 0 here.
  return Ray(onNearPlane, onNearPlane - t.Position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
