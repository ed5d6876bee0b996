/*
 * Registers Light's fields and its SetIntensity method by name with the class builder.
 */
#include "engine/render/Light.h"

namespace engine {

void Light::Describe(ClassBuilder<Light>& c) {
  c.Field("type", &Light::type)
      .Field("color", &Light::color)
      .Field("intensity", &Light::intensity)
      .Field("range", &Light::range)
      .Method("SetIntensity", &Light::SetIntensity);
}

}  // namespace engine
