// SceneDrawList: what one camera draws of the scene, gathered from the world's
// per-type lists without any GL call, so that the scene walk can be tested and
// measured headless. Opaque meshes come in creation order; blended surfaces,
// sprites and particle effects farthest first.
#pragma once

#include <vector>

namespace engine {

class Camera;
class Component;
class MeshRenderer;
class World;

class SceneDrawList {
 public:
  struct Blended {
    float distance;  // from the camera
    const Component* item;
  };

  // Replaces the list with what `camera` sees of `world` (by its culling mask).
  void Gather(World& world, const Camera& camera);

  const std::vector<const MeshRenderer*>& Opaque() const { return _opaque; }
  const std::vector<Blended>& BlendedItems() const { return _blended; }
  int Count() const { return static_cast<int>(_opaque.size() + _blended.size()); }

 private:
  std::vector<const MeshRenderer*> _opaque;
  std::vector<Blended> _blended;
};

}  // namespace engine
