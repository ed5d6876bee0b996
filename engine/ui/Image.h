// A sprite drawn in its rectangle, tinted, optionally only partly filled (bars,
// radial timers). Sprites are named; drawing resolves the name.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/NamedEnumCodec.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

inline std::span<const std::string_view> EnumNames(FillMethod) {
  static constexpr std::array<std::string_view, 4> NAMES{"None", "Horizontal", "Vertical", "Radial360"};
  static_assert(NamesMatchEnum<FillMethod>(NAMES));
  return NAMES;
}

template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};

class Image : public Component {
 public:
  std::string sprite;  // empty: a plain rectangle of `color`
  Color color{};
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1;       // 0..1 of the sprite shown along fillMethod; read it through FillAmount()
  bool raycastTarget = true;  // whether pointer hits stop here

  static void Describe(ClassBuilder<Image>& c);

  // Content may write any number into the field, so reads clamp too.
  float FillAmount() const;
  void SetFillAmount(float amount);
};

}  // namespace engine
