// RenderSettings: the scene's ambient light, fog and sky. One per scene; the
// first active one counts, and a scene without one draws with the defaults.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RenderSettings : public Component {
 public:
  Color ambientColor{0.35f, 0.37f, 0.42f, 1};
  float ambientIntensity = 1;  // [Limit: >= 0]
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  float fogStart = 10;  // world units from the camera where fog begins
  float fogEnd = 60;    // world units where it hides everything [Limit: > fogStart]
  Color skyTopColor{0.25f, 0.45f, 0.8f, 1};
  Color skyHorizonColor{0.75f, 0.82f, 0.9f, 1};
  Color skyGroundColor{0.3f, 0.28f, 0.25f, 1};
  float skyExposure = 1;  // brightness of the sky [Limit: >= 0]
  float skyRotation = 0;  // degrees about the vertical axis

  static void Describe(ClassBuilder<RenderSettings>& c);

  // The scene's settings, or nullptr when it has none.
  static RenderSettings* Current();

  void SetFog(bool enabled) { fog = enabled; }
  void SetSkyExposure(float exposure) { skyExposure = exposure < 0 ? 0 : exposure; }
  void SetSkyRotation(float degrees) { skyRotation = math::WrapDegrees(degrees); }
  void SetAmbientIntensity(float intensity) { ambientIntensity = intensity < 0 ? 0 : intensity; }
  void SetAmbientColor(Color color) { ambientColor = color; }
};

}  // namespace engine
