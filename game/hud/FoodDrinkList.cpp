#include "game/hud/FoodDrinkList.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/core/AdvancedGameManager.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/TemplateCopies.h"
#include "game/hud/HudLinks.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"

void FoodDrinkList::Describe(engine::ClassBuilder<FoodDrinkList>& c) {
  c.Field("Container_FoodDrink", &FoodDrinkList::Container_FoodDrink)
      .Field("Item_FoodDrink", &FoodDrinkList::Item_FoodDrink);
}

void FoodDrinkList::Awake() {
  MechanicSelectionManager::OnFoodDrinkChanged.Subscribe(this, [this] { Rebuild(); });
}

void FoodDrinkList::Rebuild() {
  const AdvancedGameManager* manager = hud::Manager();
  if (!manager || !(manager->HungrinessActive || manager->ThirstActive)) return;
  engine::SceneObject* container = Container_FoodDrink.Get();
  const InventoryManager* inventory = InventoryManager::Instance.Get();
  if (!container || !inventory) {
    engine::Log::Error("FoodDrinkList on '", Name(),
                       "': ", container ? "no InventoryManager in this scene" : "Container_FoodDrink is not set",
                       "; the food and drink list is not rebuilt");
    return;
  }
  engine::World& world = GetWorld();
  for (engine::Transform* child : container->GetTransform().Children()) world.Destroy(&child->Object());
  for (const engine::TemplateRef& food : inventory->FoodAndDrinks) {
    const engine::SceneObject* item = TemplateCopies::Find(food.path);
    const ItemScript* script = item ? item->GetComponent<ItemScript>() : nullptr;
    if (!script) continue;
    const int portions = engine::SettingsStore::Main().GetInt(ItemScript::STORAGE_PREFIX + script->Name);
    if (portions <= 0) continue;
    engine::SceneObject* entryObject = world.Instantiate(Item_FoodDrink, container);
    FoodDrinkConsume* entry = entryObject ? entryObject->GetComponent<FoodDrinkConsume>() : nullptr;
    if (!entry) continue;
    if (const FoodScript* eat = item->GetComponent<FoodScript>())
      entry->Assign(eat->Sprite, script->Name, portions);
    else if (const DrinkScript* drink = item->GetComponent<DrinkScript>())
      entry->Assign(drink->Sprite, script->Name, portions);
  }
}
