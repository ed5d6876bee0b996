#include "engine/render/GraphicsQuality.h"

namespace engine {

QualityLevel GraphicsQualities::Level(GraphicsQuality quality) {
  switch (quality) {
    case GraphicsQuality::Low:
      return {0, 1, 1, false};
    case GraphicsQuality::Medium:
      return {1024, 2, 0, false};
    case GraphicsQuality::High:
      return {2048, 3, 0, true};
  }
  return Level(DEFAULT);
}

GraphicsQuality GraphicsQualities::FromStored(int stored) {
  if (stored < 0 || stored > static_cast<int>(GraphicsQuality::High)) return DEFAULT;
  return static_cast<GraphicsQuality>(stored);
}

std::span<const std::string_view> GraphicsQualities::Names() {
  static constexpr std::array<std::string_view, 3> NAMES{"Low", "Medium", "High"};
  return NAMES;
}

}  // namespace engine
