// GraphicsQuality: how much the 3D pass spends on looks, as the player picks it
// in the settings: the key light's shadow, the surfaces' texture detail and the
// ambient occlusion where objects meet. The store keeps the choice as an integer.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace engine {

enum class GraphicsQuality { Low, Medium, High };

struct QualityLevel {
  int shadowMapSize = 0;          // texels a side of the key light's depth map; 0: no shadows [Limit: 0, 256..4096]
  int shadowTaps = 0;             // filtered taps a side of the soft edge [Limit: 1..3]
  int textureSkippedLevels = 0;   // mip levels left out: 1 draws textures at half their texels a side [Limit: 0..2]
  bool ambientOcclusion = false;  // darkens creases and contacts from the depth of the view
};

class GraphicsQualities {
 public:
  static constexpr const char* STORE_KEY = "graphics_quality";  // 0 low, 1 medium, 2 high
  static constexpr GraphicsQuality DEFAULT = GraphicsQuality::Medium;

  static QualityLevel Level(GraphicsQuality quality);
  // A stored value outside 0..2 reads as the default.
  static GraphicsQuality FromStored(int stored);
  static std::span<const std::string_view> Names();  // "Low", "Medium", "High"
};

}  // namespace engine
