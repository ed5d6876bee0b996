// Light: a directional light (like the sun; it shines along its object's
// forward axis) or a point light (a lamp; it fades out at its range).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class LightType { Directional, Point };

inline std::span<const std::string_view> EnumNames(LightType) {
  static constexpr std::array<std::string_view, 2> NAMES{"Directional", "Point"};
  static_assert(NamesMatchEnum<LightType>(NAMES));
  return NAMES;
}
template <>
struct FieldCodec<LightType> : NamedEnumCodec<LightType> {};

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  Color color{};
  float intensity = 1;  // multiplies the colour [Limit: >= 0]
  float range = 10;     // point lights: world units at which the light has faded out [Limit: > 0]

  static void Describe(ClassBuilder<Light>& c);

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  float GetIntensity() const { return intensity; }
  void SetIntensity(float value) { intensity = value < 0 ? 0 : value; }
};

}  // namespace engine
