// Material: how a surface looks: base colour, an optional texture with an
// offset, emission (a glow that lighting does not darken) and transparency.
// A value type: each renderer holds its own, so changing one changes no other.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

struct Material {
  // Property and keyword names as content and game code write them.
  static constexpr std::string_view COLOR = "_Color";
  static constexpr std::string_view EMISSION_COLOR = "_EmissionColor";
  static constexpr std::string_view MAIN_TEXTURE = "_MainTex";
  static constexpr std::string_view EMISSION_KEYWORD = "_EMISSION";

  Color color{};
  Color emissionColor{0, 0, 0, 1};
  bool emissionEnabled = false;
  std::string texture;    // path under content/textures, or empty for none
  Vector2 textureOffset;  // in texture widths and heights
  Vector2 textureScale{1, 1};
  // Metres one repeat of the texture covers, mapped on each face by the two axes it
  // spans, so a texture keeps its size on a box of any scale; 0 uses the mesh's own
  // coordinates across each face [Limit: >= 0].
  float textureTile = 0;
  bool transparent = false;  // blended by colour alpha and drawn after opaque surfaces

  // By property name ("_Color", "_EmissionColor"); an unknown name changes nothing and says so.
  bool SetColor(std::string_view property, Color value);
  Color GetColor(std::string_view property) const;
  bool SetTextureOffset(std::string_view property, Vector2 offset);
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;
};

}  // namespace engine
