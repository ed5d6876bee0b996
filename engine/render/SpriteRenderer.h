// SpriteRenderer: a flat picture in the world (a sign, a progress ring), drawn
// unlit and blended by its colour's alpha, optionally turned to face the camera.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SpriteRenderer : public Component {
 public:
  std::string texture;     // path under content/textures; empty draws a plain rectangle
  Color color{};           // tint; alpha is the opacity
  Vector2 size{1, 1};      // world units before the object's scale
  bool billboard = false;  // face the camera instead of the object's back (-z)

  static void Describe(ClassBuilder<SpriteRenderer>& c);

  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  void SetOpacity(float alpha) { color.a = math::Clamp01(alpha); }
};

}  // namespace engine
