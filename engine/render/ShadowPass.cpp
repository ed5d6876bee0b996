#include "engine/render/ShadowPass.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL 2
#else
#include <epoxy/gl.h>
#endif

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace engine {
namespace {

// Depth offsets while casting, so a lit face does not shadow itself (slope, units).
constexpr float CAST_SLOPE_OFFSET = 1.5f;
constexpr float CAST_UNIT_OFFSET = 4.0f;

}  // namespace

bool ShadowPass::Initialize(ShaderDialect dialect, std::string& error) {
  if (!_map.Initialize(dialect, error)) return error = "shadow map: " + error, false;
  return true;
}

void ShadowPass::Shutdown() { _map.Shutdown(); }

unsigned ShadowPass::DepthTexture() const { return _map.Texture(); }

bool ShadowPass::Begin(const Light& light, const Camera& camera, int mapSize) {
  if (mapSize <= 0) return false;
  const Transform& lightPose = light.GetTransform();
  Matrix4 view, projection;
  _fromLamp = light.type == LightType::Point;
  if (_fromLamp) {
    const Quaternion down = Quaternion::LookRotation({0, -1, 0}, Vector3::Forward());
    view = Matrix4::View(lightPose.Position(), down);
    projection = Matrix4::Perspective(LAMP_FIELD_OF_VIEW, 1, LAMP_NEAR, std::max(light.range, LAMP_NEAR * 2));
    _texelSize = 2.0f * std::tan(LAMP_FIELD_OF_VIEW * DEG_TO_RAD * 0.5f) / static_cast<float>(mapSize);
  } else {
    const Vector3 rays = lightPose.Forward().Normalized();
    const Quaternion turn =
        Quaternion::LookRotation(rays, std::fabs(rays.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // The square leads the camera's gaze, and moves in whole texels so its edges do not crawl.
    const Transform& eye = camera.GetTransform();
    Vector3 ahead = eye.Forward();
    ahead.y = 0;
    ahead = ahead.Length() > 1e-4f ? ahead.Normalized() * (SUN_REACH * 0.5f) : Vector3{};
    _texelSize = 2.0f * SUN_REACH / static_cast<float>(mapSize);
    Vector3 centre = turn.Inverse() * (eye.Position() + ahead);
    centre.x = std::round(centre.x / _texelSize) * _texelSize;
    centre.y = std::round(centre.y / _texelSize) * _texelSize;
    view = Matrix4::View(turn * centre - rays * (SUN_DEPTH * 0.5f), turn);
    projection = Matrix4::Orthographic(SUN_REACH, 1, 0, SUN_DEPTH);
  }
  _viewProjection = projection * view;
  _mapSize = mapSize;
  if (!_map.Begin(mapSize, mapSize, _viewProjection, "key light's shadow")) return false;
  // The far sides of closed shapes cast: a lit face never meets its own depth.
  glCullFace(GL_FRONT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(CAST_SLOPE_OFFSET, CAST_UNIT_OFFSET);
  return true;
}

void ShadowPass::End(unsigned framebuffer) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  _map.End(framebuffer);
}

}  // namespace engine
