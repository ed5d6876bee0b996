// MeshRenderer: draws one of the primitive meshes at its object's pose with
// this object's own material. Content sets the material's fields directly.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  MeshPrimitive mesh = MeshPrimitive::Box;

  static void Describe(ClassBuilder<MeshRenderer>& c);

  // This object's own material: changing it changes no other object.
  engine::Material& Material() { return _material; }
  const engine::Material& Material() const { return _material; }
  void SetMaterial(const engine::Material& material) { _material = material; }

  // Named methods for bindings and scripts.
  void SetColor(Color color) { _material.color = color; }
  void SetEmissionColor(Color color) { _material.emissionColor = color; }
  void SetEmissionEnabled(bool enabled) { _material.emissionEnabled = enabled; }

 private:
  engine::Material _material;
};

}  // namespace engine
