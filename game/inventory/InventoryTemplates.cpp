/*
 * Looks up items by name through a cache of inactive copies, and places live ones. Find fills the
 * cache on first use; Place reads the cached copy's anchor and rotation, then creates a separate
 * object from the template. Holder has to run before the cache is read, since it empties the cache
 * when the world has changed.
 */
#include "game/inventory/InventoryTemplates.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/inventory/InventoryObject.h"

namespace {

// Lives with the scene: once it is gone, every cached copy went with it.
engine::Ref<engine::SceneObject> g_holder;
// Keyed by item name without the path prefix; Find loads an entry again if its reference has
// become empty.
std::map<std::string, engine::Ref<InventoryObject>> g_copies;

engine::SceneObject& Holder(engine::World& world) {
  if (!g_holder || &g_holder->GetWorld() != &world) {
    g_copies.clear();
    engine::SceneObject& holder = world.CreateObject("InventoryTemplates");
    holder.SetActive(false);  // nothing of the copies runs, draws or collides
    g_holder = &holder;
  }
  return *g_holder;
}

// Searches depth first, starting with the node itself; the first match wins.
engine::Transform* FindAnchor(engine::Transform& node) {
  if (node.Object().Name() == InventoryTemplates::ANCHOR_NAME) return &node;
  for (engine::Transform* child : node.Children())
    if (engine::Transform* found = FindAnchor(*child)) return found;
  return nullptr;
}

}  // namespace

InventoryObject* InventoryTemplates::Find(const std::string& itemName) {
  engine::World& world = engine::World::Current();
  engine::SceneObject& holder = Holder(world);
  if (auto cached = g_copies.find(itemName); cached != g_copies.end() && cached->second) return cached->second.Get();
  auto source = world.Templates().Find(PATH_PREFIX + itemName);
  if (!source) return nullptr;
  engine::SceneObject* copy = source->Instantiate(world, &holder);
  if (!copy) return nullptr;
  InventoryObject* item = copy->GetComponent<InventoryObject>();
  if (!item) {
    engine::Log::Error("Inventory: the template ", PATH_PREFIX, itemName, " carries no InventoryObject");
    world.Destroy(copy);
    return nullptr;
  }
  // Cached only after the component check, so a failed lookup is tried afresh next time.
  g_copies[itemName] = item;
  return item;
}

InventoryObject* InventoryTemplates::Place(const std::string& itemName, engine::Vector3 position) {
  InventoryObject* item = Find(itemName);
  if (!item) return nullptr;
  engine::Transform& root = item->GetTransform();
  engine::Vector3 offset{};
  // With the root at height 0 and the anchor at 0.5, the offset is -0.5: a requested height of 2
  // puts the root at 1.5 and the anchor at 2.
  if (engine::Transform* anchor = FindAnchor(root)) offset = root.Position() - anchor->Position();
  engine::World& world = engine::World::Current();
  // The offset was measured at this rotation, so the new copy must share it for the anchor to land
  // on the position.
  engine::SceneObject* copy = world.Instantiate(PATH_PREFIX + itemName, position + offset, root.LocalRotation());
  return copy ? copy->GetComponent<InventoryObject>() : nullptr;
}
