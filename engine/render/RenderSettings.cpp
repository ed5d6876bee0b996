/*
 * Publishes the scene settings' fields and setters to the class registry by name, and finds the
 * settings that count for the current world. The setters clamp or wrap their input, while a field
 * written directly keeps its raw value, so readers clamp again.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/World.h"

namespace engine {

void RenderSettings::Describe(ClassBuilder<RenderSettings>& c) {
  c.Field("ambientColor", &RenderSettings::ambientColor)
      .Field("ambientIntensity", &RenderSettings::ambientIntensity)
      .Field("fog", &RenderSettings::fog)
      .Field("fogColor", &RenderSettings::fogColor)
      .Field("fogStart", &RenderSettings::fogStart)
      .Field("fogEnd", &RenderSettings::fogEnd)
      .Field("skyTopColor", &RenderSettings::skyTopColor)
      .Field("skyHorizonColor", &RenderSettings::skyHorizonColor)
      .Field("skyGroundColor", &RenderSettings::skyGroundColor)
      .Field("skyExposure", &RenderSettings::skyExposure)
      .Field("skyRotation", &RenderSettings::skyRotation)
      .Method("SetFog", &RenderSettings::SetFog)
      .Method("SetSkyExposure", &RenderSettings::SetSkyExposure)
      .Method("SetSkyRotation", &RenderSettings::SetSkyRotation)
      .Method("SetAmbientIntensity", &RenderSettings::SetAmbientIntensity);
}

RenderSettings* RenderSettings::Current() {
  World* world = World::CurrentOrNull();
  if (!world) return nullptr;
  RenderSettings* first = nullptr;
  // The walk has no early exit; later settings are visited but ignored, so the first one visited
  // wins.
  world->ForEachLive<RenderSettings>([&](RenderSettings& settings) {
    if (!first) first = &settings;
  });
  return first;
}

}  // namespace engine
