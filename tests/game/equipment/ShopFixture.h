// A play scene built in code for trading and building: the interaction scene of
// InteractionFixture with the shop's manager on the real equipment templates, its
// window, the tool panel, and a small room: a floor with a "Shop" area over it, a
// "Wall" straight ahead and a chair.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/MechanicSelectionManager.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "tests/game/interaction/InteractionFixture.h"

class ShopFixture : public InteractionFixture {
 protected:
  static constexpr int HOLOGRAM = 14;
  static constexpr const char* POSTER = "PosterSun";           // 10 money, repaired for 3
  static constexpr const char* DECORATION = "Plant";           // 15 money
  static constexpr const char* DEMANDING = "PosterMountains";  // 25 money, 5 experience

  void BuildShop(bool hungerAndThirst = false) {
    BuildPlay(ControllerType::PC, hungerAndThirst);
    world.BeginCreationBatch();
    canvas->shopWindow->Panel_Inventory = Panel("Inventory", false);
    canvas->foodDrinkList->Container_FoodDrink = Panel("FoodList");
    canvas->foodDrinkList->Item_FoodDrink = {"Equipment/FoodDrinkEntry"};
    engine::SceneObject& shopObject = world.CreateObject("Shop");
    shop = shopObject.AddComponent<InventoryManager>();
    for (const char* piece : {"Plant", "Lamp", "Armchair", "PosterSun", "PosterCat", "PosterMountains"})
      shop->Equipments.push_back({std::string("Equipment/") + piece});
    shop->EquipmentUITemplate = {"Equipment/EquipmentEntry"};
    shop->Container_Decoration = &world.CreateObject("Decorations", canvas->shopWindow->Panel_Inventory.Get());
    shop->Container_Poster = &world.CreateObject("Posters", canvas->shopWindow->Panel_Inventory.Get());
    shop->Panel_LocatingInfo = Panel("LocatingInfo", false);
    shop->layermask = engine::ALL_LAYERS & ~engine::LayerBit(HOLOGRAM);
    shop->HologramLayer = HOLOGRAM;
    shop->buildParticle = {"Equipment/BuildEffect"};
    shop->FoodAndDrinks = {{"Equipment/Food/Apple"}, {"Equipment/Food/Water"}};
    tools = shopObject.AddComponent<MechanicSelectionManager>();
    tools->Panel_MechanicSelection = Panel("ToolPanel", false);
    world.EndCreationBatch();
    Frames(2);
  }

  // A static box; a trigger when `trigger`.
  engine::SceneObject& Block(const char* name, engine::Vector3 position, engine::Vector3 scale,
                             const char* tag = "Untagged", engine::Vector3 rotation = {}, bool trigger = false) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(rotation);
    object.GetTransform().SetLocalScale(scale);
    object.AddComponent<engine::BoxCollider>()->isTrigger = trigger;
    return object;
  }

  // The floor around the camera, a "Shop" area over its middle and, 4 m ahead, a
  // "Wall" thin along its own x, turned to face the camera.
  void BuildRoom() {
    Block("Floor", {0, -0.1f, 3}, {10, 0.2f, 10});
    Block("ShopArea", {0, 0.5f, 3}, {6, 1, 6}, "Shop", {}, true);
    wall = &Block("Wall", {0, 1.5f, 4.1f}, {0.2f, 3, 6}, "Wall", {0, 90, 4});
    Frames(1);
  }

  void LookDown(float degrees) { camera->GetTransform().SetEulerAngles({degrees, 0, 0}); }

  EquipmentScript* Entry(const char* name) { return shop->FindEntry(name); }

  void Own(const char* name, int count) {
    Store().SetInt(name, count);
    shop->LoadMyInventory();
  }

  // Takes one owned piece out as a hologram and lets it find its place.
  ObjectPlacing* TakeOut(const char* name) {
    shop->Use(Entry(name));
    Seconds(0.5);
    return shop->currentPlacingScript.Get();
  }

  void SetMoney(int money) {
    Store().SetInt("Money", money);
    manager->UpdatePlayerValues();
  }

  InventoryManager* shop = nullptr;
  MechanicSelectionManager* tools = nullptr;
  engine::SceneObject* wall = nullptr;
};
