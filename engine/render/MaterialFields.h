// Lets a component's content fields reach into the material it holds, so
// files write "color" on the renderer rather than a nested object.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/render/Material.h"

namespace engine {

// `owner` picks the material out of the component; `member` picks the field.
template <class T, class M>
void MaterialField(ClassBuilder<T>& c, std::string name, Material T::*owner, M Material::*member) {
  c.Info().fields.push_back(
      FieldInfo{std::move(name), FieldCodec<M>::TypeName(),
                [owner, member](Component& component, const Value& value, FieldContext& context, std::string& error) {
                  M parsed{};
                  if (!FieldCodec<M>::Read(value, parsed, context, error)) return false;
                  if (!context.IsCheckOnly()) (static_cast<T&>(component).*owner).*member = std::move(parsed);
                  return true;
                },
                [owner, member](const Component& component) {
                  return FieldCodec<M>::Write((static_cast<const T&>(component).*owner).*member);
                }});
}

template <class T>
void MaterialFields(ClassBuilder<T>& c, Material T::*owner) {
  MaterialField(c, "color", owner, &Material::color);
  MaterialField(c, "emissionColor", owner, &Material::emissionColor);
  MaterialField(c, "emissionEnabled", owner, &Material::emissionEnabled);
  MaterialField(c, "texture", owner, &Material::texture);
  MaterialField(c, "textureOffset", owner, &Material::textureOffset);
  MaterialField(c, "textureScale", owner, &Material::textureScale);
  MaterialField(c, "textureTile", owner, &Material::textureTile);
  MaterialField(c, "transparent", owner, &Material::transparent);
}

}  // namespace engine
