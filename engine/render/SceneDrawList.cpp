/*
 * Sorts a world's drawable components into opaque meshes and a distance-ordered blended list for
 * one camera. The lists hold plain pointers to live components, so gather again before drawing
 * another camera or a later frame.
 */
#include "engine/render/SceneDrawList.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SceneDrawList::Gather(World& world, const Camera& camera) {
  _opaque.clear();
  _blended.clear();
  const Vector3 eye = camera.GetTransform().Position();
  auto visible = [&](const Component& item) { return (camera.cullingMask & LayerBit(item.Object().Layer())) != 0; };
  auto blend = [&](const Component& item) {
    // Distance runs to the item's own position, not its nearest surface, so large overlapping
    // items are ordered by their centres.
    _blended.push_back({Vector3::Distance(item.GetTransform().Position(), eye), &item});
  };
  world.ForEachLive<MeshRenderer>([&](const MeshRenderer& renderer) {
    if (!visible(renderer)) return;
    if (renderer.Material().transparent)
      blend(renderer);
    else
      _opaque.push_back(&renderer);
  });
  world.ForEachLive<SpriteRenderer>([&](const SpriteRenderer& sprite) {
    if (visible(sprite)) blend(sprite);
  });
  world.ForEachLive<ParticleSystem>([&](const ParticleSystem& effect) {
    if (visible(effect) && !effect.Particles().empty()) blend(effect);
  });
  // Stable, so items at equal distance keep their gathering order: meshes, sprites, then effects.
  std::stable_sort(_blended.begin(), _blended.end(),
                   [](const Blended& a, const Blended& b) { return a.distance > b.distance; });
}

}  // namespace engine
