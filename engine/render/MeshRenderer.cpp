/*
 * Registers the mesh choice and three colour and emission setters by name, then passes the private
 * material to MaterialFields for its own fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/MaterialFields.h"

namespace engine {

void MeshRenderer::Describe(ClassBuilder<MeshRenderer>& c) {
  c.Field("mesh", &MeshRenderer::mesh)
      .Method("SetColor", &MeshRenderer::SetColor)
      .Method("SetEmissionColor", &MeshRenderer::SetEmissionColor)
      .Method("SetEmissionEnabled", &MeshRenderer::SetEmissionEnabled);
  MaterialFields(c, &MeshRenderer::_material);
}

}  // namespace engine
