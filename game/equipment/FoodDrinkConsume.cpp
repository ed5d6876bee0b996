#include "game/equipment/FoodDrinkConsume.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "game/core/AudioManager.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/TemplateCopies.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/player/HeroPlayerScript.h"

void FoodDrinkConsume::Describe(engine::ClassBuilder<FoodDrinkConsume>& c) {
  c.Field("Name", &FoodDrinkConsume::Name)
      .Field("image", &FoodDrinkConsume::image)
      .Field("text_name", &FoodDrinkConsume::text_name)
      .Field("text_amount", &FoodDrinkConsume::text_amount)
      .Method("Assign", &FoodDrinkConsume::Assign)
      .Method("Consume", &FoodDrinkConsume::Consume);
}

void FoodDrinkConsume::Assign(const std::string& s, const std::string& t, int amount) {
  if (engine::Image* picture = image.Get()) picture->sprite = s;
  // Keeps the untranslated name, since Consume builds the storage key from it and compares it with
  // the templates; only the label is translated.
  Name = t;
  if (engine::Text* name = text_name.Get()) name->SetText(EquipmentScript::ShownName(t));
  if (engine::Text* count = text_amount.Get()) count->SetText(std::to_string(amount));
}

void FoodDrinkConsume::Consume() {
  engine::SettingsStore& store = engine::SettingsStore::Main();
  const std::string key = ItemScript::STORAGE_PREFIX + Name;
  const int portions = store.GetInt(key);
  if (portions <= 0) return;
  // The lower count is saved before the list is told to update, so a listener reading the store
  // finds the new value. With 1 portion left, 0 is stored and the next press stops at the check
  // above.
  store.SetInt(key, portions - 1);
  store.Save();
  if (MechanicSelectionManager* panel = MechanicSelectionManager::Instance.Get()) panel->Update_FoodDrinkList();
  const InventoryManager* inventory = InventoryManager::Instance.Get();
  HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  AudioManager* sounds = AudioManager::Instance.Get();
  if (!inventory || !hero) {
    engine::Log::Error("FoodDrinkConsume '", Name, "': ", inventory ? "no HeroPlayerScript" : "no InventoryManager",
                       "; the portion feeds nobody");
    return;
  }
  for (const engine::TemplateRef& food : inventory->FoodAndDrinks) {
    const engine::SceneObject* item = TemplateCopies::Find(food.path);
    const ItemScript* script = item ? item->GetComponent<ItemScript>() : nullptr;
    // Templates that cannot be found or carry no ItemScript are passed over. The first one with
    // this name ends the search, and if it has both parts, food is preferred to drink.
    if (!script || script->Name != Name) continue;
    if (const FoodScript* eat = item->GetComponent<FoodScript>()) {
      hero->Eat(eat->FoodAmount);
      if (sounds) sounds->Play_audioClip_Eat();
    } else if (const DrinkScript* drink = item->GetComponent<DrinkScript>()) {
      hero->Drink(drink->DrinkAmount);
      if (sounds) sounds->Play_audioClip_Drink();
    }
    return;
  }
}
