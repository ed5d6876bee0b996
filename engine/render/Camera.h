// Camera: a view into the scene (perspective or orthographic) drawn into a
// rectangle of the screen, and the projections between world, viewport and
// screen. Projections work headless too: they read engine::Screen's size.
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Matrix4.h"
#include "engine/render/Ray.h"

namespace engine {

// What a camera draws behind the scene.
enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

inline std::span<const std::string_view> EnumNames(CameraClear) {
  static constexpr std::array<std::string_view, 4> NAMES{"Skybox", "SolidColor", "Depth", "Nothing"};
  static_assert(NamesMatchEnum<CameraClear>(NAMES));
  return NAMES;
}
template <>
struct FieldCodec<CameraClear> : NamedEnumCodec<CameraClear> {};

// A part of the screen in fractions of its size, from the bottom-left corner.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool operator==(const ViewportRect&) const = default;
};
template <>
struct FieldCodec<ViewportRect> {
  static std::string TypeName() { return "a list of 4 numbers [x, y, width, height]"; }
  static bool Read(const Value& value, ViewportRect& out, FieldContext&, std::string& error) {
    return ReadNumbers(value, &out.x, 4, error);
  }
  static Value Write(const ViewportRect& value) { return WriteNumbers(&value.x, 4); }
};

class Camera : public Component {
 public:
  // The tag that marks the player's view for Camera::Main().
  static constexpr std::string_view MAIN_CAMERA_TAG = "MainCamera";

  bool orthographic = false;
  float fieldOfView = 60;      // vertical, degrees [Limit: 1..179]
  float orthographicSize = 5;  // half the view's height in world units [Limit: > 0]
  float nearClipPlane = 0.3f;  // world units [Limit: > 0]
  float farClipPlane = 1000;   // world units [Limit: > nearClipPlane]
  ViewportRect rect;           // where on the screen it draws
  int depth = 0;               // drawing order: lower first, so higher draws on top
  CameraClear clearFlags = CameraClear::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  LayerMask cullingMask = ALL_LAYERS;

  static void Describe(ClassBuilder<Camera>& c);

  // The first enabled camera tagged "MainCamera" on an active object, or nullptr.
  static Camera* Main();
  // Every enabled camera on an active object, in drawing order (depth, then creation).
  static std::vector<Camera*> AllCameras();

  // The drawn rectangle in pixels (x, y from the bottom-left; width, height).
  ViewportRect PixelRect() const;
  int PixelWidth() const;
  int PixelHeight() const;
  float Aspect() const;

  Matrix4 ViewMatrix() const;
  Matrix4 ProjectionMatrix() const;

  // x, y in 0..1 across the camera's rectangle; z is the depth in world units
  // in front of the camera (negative behind it, where x and y come out mirrored).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // x, y in pixels from the screen's bottom-left corner; z as above.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  // The point at depth z (world units) in front of the camera.
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // From the near plane through the point (z is ignored).
  Ray ViewportPointToRay(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;

 private:
  // Half the view's extent at depth 1 (perspective) or its half size (orthographic).
  Vector2 HalfExtent() const;
};

}  // namespace engine
