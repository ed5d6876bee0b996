// InventoryManager: the seller's trade and the building loop of a play scene. It
// fills the window shared by the shop and the player's inventory (one entry per
// offered piece, in a decoration and a poster tab), buys pieces into the counted
// store, turns an owned piece into a hologram that follows the player's aim,
// places it, and keeps the stored records of placed pieces so that they come back.
// The HUD hears its warnings and the start of placing through events.
// Scenes, saves and the design bind its names as spelled (RemovefromSystem, "Insufficent Money!"): do not "fix" them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryMode.h"

class EquipmentScript;
class FoodDrinkConsume;
class ObjectPlacing;
class PhysicalEquipmentDetails;

class InventoryManager : public engine::Component {
 public:
  static inline engine::Ref<InventoryManager> Instance;  // the scene's; the last one created
  // A piece has become a hologram to place: the shop window makes way for it.
  static inline engine::Event<> OnLocatingStarted;

  static constexpr float PLACING_REACH = 6;         // metres the placement ray reaches
  static constexpr float ROTATE_STEP = 10;          // degrees per press of the rotate button
  static constexpr float WHEEL_DEGREES = 100;       // degrees per wheel step
  static constexpr float HAND_BACK_SECONDS = 1.5f;  // the hammer goes away after placing
  static constexpr double EFFECT_SECONDS = 3;       // a build effect lives this long
  static constexpr const char* MONEY_SHORT = "Insufficent Money!";
  static constexpr const char* EXPERIENCE_SHORT = "Insufficent Experience!";
  static constexpr const char* ADDED = "Added to Inventory!";
  static constexpr const char* BUILD_REPORT = "Build";
  static constexpr const char* PLACED_ROOT_NAME = "PlacedEquipment";
  static constexpr const char* SHOP_TITLE = "shop_title_shop";  // phrases
  static constexpr const char* INVENTORY_TITLE = "shop_title_inventory";

  std::vector<engine::TemplateRef> Equipments;            // offered pieces, in display order
  std::vector<engine::Ref<EquipmentScript>> Inventories;  // the window's entries
  engine::TemplateRef EquipmentUITemplate;
  engine::Ref<engine::SceneObject> Container_Decoration;
  engine::Ref<engine::SceneObject> Container_Poster;
  engine::LayerMask layermask = engine::ALL_LAYERS;  // what the placement ray may hit
  engine::Ref<engine::SceneObject> CreatedObject;    // the hologram, or none
  engine::Ref<engine::SceneObject> Panel_LocatingInfo;
  engine::Ref<EquipmentScript> currentEquipment;
  engine::Ref<engine::SceneObject> shop;  // parent of placed pieces; made at creation when unset
  engine::TemplateRef buildParticle;
  std::vector<engine::Ref<engine::SceneObject>> CurrentEquipmentList;
  InventoryMode inventoryMode = InventoryMode::SellerShopIsOpen;
  std::vector<engine::TemplateRef> FoodAndDrinks;                              // food and drink item templates
  std::vector<engine::Ref<FoodDrinkConsume>> Current_Owned_FoodDrinks_InGame;  // no behaviour
  engine::Ref<ObjectPlacing> currentPlacingScript;
  float HologramOffset = 10;        // pixels below the crosshair where the placement ray starts
  int HologramLayer = 14;           // the hologram's layer while it is placed
  int DefaultLayer = 0;             // a placed piece's layer
  engine::Ref<engine::Text> Title;  // the window's title: the shop's or the inventory's

  static void Describe(engine::ClassBuilder<InventoryManager>& c);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LoadAllObjects();
  void LoadMyInventory();
  void Buy(EquipmentScript* equipment);
  void Use(EquipmentScript* equipment);
  void Click_Button_Locate();
  void Click_Button_Rotate();
  void CancelLocating();
  void Recover(const std::string& name);
  void RemovefromSystem(engine::SceneObject* oldOne, const std::string& name);
  void SavetoSystem(engine::SceneObject* newOne, EquipmentScript* equipment);
  void LoadBuiltObjects();

  // The entry whose piece is called `name`; nullptr when none is.
  EquipmentScript* FindEntry(const std::string& name) const;
  void SpawnBuildEffect(engine::Vector3 position);
  // Placed pieces may be built in this scene (it has "Shop" or "Wall" places).
  bool IsBuildingScene() const;

 private:
  void RemoveEntries(engine::SceneObject* container);
  void SetTitle(const char* phrase);
  engine::SceneObject* ContainerFor(const PhysicalEquipmentDetails& details) const;
  void FollowTheCrosshair();
  void TurnHologram(float degrees);
  void MakeSolid(engine::SceneObject& piece);
  void SetLayerTree(engine::SceneObject& object, int layer);
  engine::Routine DestroyLater(engine::Ref<engine::SceneObject> object, double seconds);
};
