/*
 * Ties the names that the class registry knows to the sprite's four fields and its setters for
 * colour and opacity.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::Describe(ClassBuilder<SpriteRenderer>& c) {
  c.Field("texture", &SpriteRenderer::texture)
      .Field("color", &SpriteRenderer::color)
      .Field("size", &SpriteRenderer::size)
      .Field("billboard", &SpriteRenderer::billboard)
      .Method("SetColor", &SpriteRenderer::SetColor)
      .Method("SetOpacity", &SpriteRenderer::SetOpacity);
}

}  // namespace engine
