// ShadowPass: the depth map of one camera's key light, from which the lit
// shader tells what stands in that light's shadow. A directional light (the sun,
// the moon) looks down on a square around where the camera looks; a lamp looks
// straight down from where it hangs, over a wide cone, which is where its pool of
// light falls. Casters are drawn by the caller between Begin() and End() with the
// instanced meshes' vertex arrays (position at location 0, pose at 4 to 7).
#pragma once

#include <string>

#include "engine/render/DepthMap.h"
#include "engine/render/Matrix4.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class Camera;
class Light;

class ShadowPass {
 public:
  static constexpr float SUN_REACH = 18.0f;            // metres from the square's centre to its side [Limit: > 0]
  static constexpr float SUN_DEPTH = 80.0f;            // metres of casters the sun's map holds along its rays
  static constexpr float LAMP_FIELD_OF_VIEW = 130.0f;  // degrees of the lamp's downward cone [Limit: < 180]
  static constexpr float LAMP_NEAR = 0.05f;            // metres: casters closer to the lamp cast nothing

  // Needs a current GL context.
  bool Initialize(ShaderDialect dialect, std::string& error);
  void Shutdown();

  // Binds the depth map (made or resized to `mapSize` texels a side), fits the
  // light's view to `camera` and sets the depth program; false leaves it all unbound.
  bool Begin(const Light& light, const Camera& camera, int mapSize);
  // Returns drawing to `framebuffer` (0 the screen) and restores the face culling.
  void End(unsigned framebuffer);

  // World to the light's clip space, as the lit shader compares against the map.
  const Matrix4& LightViewProjection() const { return _viewProjection; }
  unsigned DepthTexture() const;
  // World metres one texel of the map spans at one metre from a lamp, or anywhere for the sun.
  float TexelSize() const { return _texelSize; }
  bool FromLamp() const { return _fromLamp; }
  int MapSize() const { return _mapSize; }

 private:
  DepthMap _map{DepthMap::Sampling::Compared};
  Matrix4 _viewProjection;
  float _texelSize = 0;
  bool _fromLamp = false;
  int _mapSize = 0;
};

}  // namespace engine
