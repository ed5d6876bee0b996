// Inventory: the player's store of picked-up items, and every keeper (a fixed
// place that takes certain items from the player and shows them at its anchors).
// The contents persist as one string under "inventory" + id in the settings
// store (StoredInventoryList); items are known by name and recreated from their
// templates (InventoryTemplates). Reports pick-ups to the task manager.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

class InventoryObject;

class Inventory : public engine::Component {
 public:
  static constexpr const char* StorageKey = "inventory";
  static constexpr const char* BATTERY_TAG = "BatteryObject";
  static constexpr int BATTERY_ENERGY = 2;

  engine::Event<InventoryObject*> OnItemAdded;    // every entry added
  engine::Event<InventoryObject*> OnItemRemoved;  // every entry removed

  int _id = 0;                        // makes the storage key unique
  int _capacity = 10;                 // the most entries the in-memory list holds
  std::vector<std::string> _storage;  // names in the order added, as the stored list holds them
  bool _resetOnStart = false;
  std::vector<engine::Ref<engine::SceneObject>> _positions;  // a keeper's anchors
  std::vector<std::string> _neededObjectiveTags;
  std::vector<std::string> _neededObjectiveNames;
  bool _destroyNeededItems = false;
  std::string _objectiveName;  // reported when the keeper is full
  int lastPlacedPositionIndex = -1;

  static void Describe(engine::ClassBuilder<Inventory>& c);

  void Start() override;

  std::string Key() const { return StorageKey + std::to_string(_id); }
  std::string StoredValue() const;
  // One template per entry whose template exists, in order.
  std::vector<InventoryObject*> Storage() const;

  void CollectItem(InventoryObject* inventoryObject, bool addToStoredList, bool destroy);
  void CollectItem(const std::string& itemName, bool addToStoredList);
  InventoryObject* PopItem(const std::string& itemName, engine::Vector3 position, bool destroy);
  void RemoveItem(const std::string& itemName);
  void TakeNeededItems(Inventory* inventory);
  void TakeItem(InventoryObject* inventoryObject, Inventory* _inventory);
  void Clear();
  static InventoryObject* GetTemplate(const std::string& itemName);
  void AddToStoredList(const std::string& itemName);
  void RemoveFromStoredList(const std::string& itemToRemove);
  void LoadInventory();
  void RemoveCollectedObjectsFromScene();
  int GetNextPositionIndex();
  // Whether TakeNeededItems would take `item`: it needs it, has room and does not hold it yet.
  bool WouldTake(const InventoryObject& item) const;

 private:
  bool IsFull() const { return static_cast<int>(_storage.size()) >= _capacity; }
  bool Holds(const std::string& itemName) const;
  bool Needs(const InventoryObject& item) const;
  void Forget(const std::string& itemName);  // out of both lists, one removal event per entry
  // The first active scene object of each name (one per name, however often it is listed).
  void RemoveFromScene(const std::vector<std::string>& names);
  static void ShowOnly(InventoryObject& placed);
};
