/*
 * Maps property and keyword names to the material's fields by exact string comparison. An unknown
 * property is logged, while an unknown keyword is ignored silently.
 */
#include "engine/render/Material.h"

#include "engine/core/Log.h"

namespace engine {

bool Material::SetColor(std::string_view property, Color value) {
  if (property == COLOR) {
    color = value;
  } else if (property == EMISSION_COLOR) {
    emissionColor = value;
  } else {
    Log::Error("Material has no colour property '", property, "'");
    return false;
  }
  return true;
}

// An unknown name still returns the base colour, so only the log tells the two cases apart.
Color Material::GetColor(std::string_view property) const {
  if (property == EMISSION_COLOR) return emissionColor;
  if (property != COLOR) Log::Error("Material has no colour property '", property, "'");
  return color;
}

bool Material::SetTextureOffset(std::string_view property, Vector2 offset) {
  if (property != MAIN_TEXTURE) {
    Log::Error("Material has no texture property '", property, "'");
    return false;
  }
  textureOffset = offset;
  return true;
}

void Material::EnableKeyword(std::string_view keyword) {
  if (keyword == EMISSION_KEYWORD) emissionEnabled = true;
}

void Material::DisableKeyword(std::string_view keyword) {
  if (keyword == EMISSION_KEYWORD) emissionEnabled = false;
}

// False for other keywords even after EnableKeyword, since only the emission flag is stored.
bool Material::IsKeywordEnabled(std::string_view keyword) const {
  return keyword == EMISSION_KEYWORD && emissionEnabled;
}

}  // namespace engine
