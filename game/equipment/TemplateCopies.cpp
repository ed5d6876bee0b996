#include "game/equipment/TemplateCopies.h"

#include <map>

#include "engine/core/World.h"

namespace {

// Lives with the scene: once it is gone, every cached copy went with it.
engine::Ref<engine::SceneObject> g_holder;
std::map<std::string, engine::Ref<engine::SceneObject>> g_copies;

engine::SceneObject& Holder(engine::World& world) {
  if (!g_holder || &g_holder->GetWorld() != &world) {
    g_copies.clear();
    engine::SceneObject& holder = world.CreateObject("EquipmentTemplates");
    holder.SetActive(false);  // nothing of the copies runs, draws or collides
    g_holder = &holder;
  }
  return *g_holder;
}

}  // namespace

engine::SceneObject* TemplateCopies::Find(const std::string& path) {
  engine::World& world = engine::World::Current();
  engine::SceneObject& holder = Holder(world);
  if (auto cached = g_copies.find(path); cached != g_copies.end() && cached->second) return cached->second.Get();
  auto source = world.Templates().Find(path);
  if (!source) return nullptr;
  engine::SceneObject* copy = source->Instantiate(world, &holder);
  if (copy) g_copies[path] = copy;
  return copy;
}
