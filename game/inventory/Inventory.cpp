#include "game/inventory/Inventory.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/core/AdvancedGameManager.h"
#include "game/interaction/ItemScript.h"
#include "game/interaction/TaskReports.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/InventoryTemplates.h"
#include "game/inventory/StoredInventoryList.h"

// CollectItem has two overloads, so each registration needs a cast to say which one is meant.
void Inventory::Describe(engine::ClassBuilder<Inventory>& c) {
  c.Field("_id", &Inventory::_id)
      .Field("_capacity", &Inventory::_capacity)
      .Field("_resetOnStart", &Inventory::_resetOnStart)
      .Field("_positions", &Inventory::_positions)
      .Field("_neededObjectiveTags", &Inventory::_neededObjectiveTags)
      .Field("_neededObjectiveNames", &Inventory::_neededObjectiveNames)
      .Field("_destroyNeededItems", &Inventory::_destroyNeededItems)
      .Field("_objectiveName", &Inventory::_objectiveName)
      .State("_storage", &Inventory::_storage)
      .State("lastPlacedPositionIndex", &Inventory::lastPlacedPositionIndex)
      .Method("CollectItem", static_cast<void (Inventory::*)(const std::string&, bool)>(&Inventory::CollectItem))
      .Method("CollectItem", static_cast<void (Inventory::*)(InventoryObject*, bool, bool)>(&Inventory::CollectItem))
      .Method("PopItem", &Inventory::PopItem)
      .Method("RemoveItem", &Inventory::RemoveItem)
      .Method("TakeNeededItems", &Inventory::TakeNeededItems)
      .Method("TakeItem", &Inventory::TakeItem)
      .Method("Clear", &Inventory::Clear)
      .Method("StoredValue", &Inventory::StoredValue)
      .Method("GetNextPositionIndex", &Inventory::GetNextPositionIndex);
}

void Inventory::Start() {
  LoadInventory();
  // What was collected before stays out of this scene even when the inventory starts empty.
  const std::vector<std::string> loaded = _storage;
  if (_resetOnStart) Clear();
  RemoveFromScene(loaded);
}

std::string Inventory::StoredValue() const { return engine::SettingsStore::Main().GetString(Key()); }

bool Inventory::Holds(const std::string& itemName) const {
  return std::find(_storage.begin(), _storage.end(), itemName) != _storage.end();
}

// Either list is enough: a matching tag or a matching name makes the item needed.
bool Inventory::Needs(const InventoryObject& item) const {
  auto listed = [](const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
  };
  return listed(_neededObjectiveTags, item.ObjectiveTag()) || listed(_neededObjectiveNames, item.Name());
}

// Names without a template are left out, so the result can be shorter than _storage and the two
// must not be matched by index.
std::vector<InventoryObject*> Inventory::Storage() const {
  std::vector<InventoryObject*> templates;
  for (const std::string& name : _storage)
    if (InventoryObject* item = GetTemplate(name)) templates.push_back(item);
  return templates;
}

InventoryObject* Inventory::GetTemplate(const std::string& itemName) { return InventoryTemplates::Find(itemName); }

void Inventory::AddToStoredList(const std::string& itemName) {
  engine::SettingsStore::Main().SetString(Key(), StoredInventoryList::Appended(StoredValue(), itemName));
}

void Inventory::RemoveFromStoredList(const std::string& itemToRemove) {
  engine::SettingsStore::Main().SetString(Key(), StoredInventoryList::Removed(StoredValue(), itemToRemove));
}

void Inventory::CollectItem(InventoryObject* inventoryObject, bool addToStoredList, bool destroy) {
  if (!inventoryObject) {
    engine::Log::Error("Inventory on '", Name(), "': CollectItem was given no item");
    return;
  }
  const std::string name = inventoryObject->Name();
  if (IsFull() || name.empty()) return;
  // The item, the task steps it counts for and a battery's energy in one commit.
  engine::SettingsStore::Batch collection(engine::SettingsStore::Main());
  _storage.push_back(name);
  if (addToStoredList) AddToStoredList(name);
  OnItemAdded.Invoke(inventoryObject);
  TaskReports::CheckTaskByTag(inventoryObject->ObjectiveTag());
  TaskReports::CheckTaskByName(name);
  if (inventoryObject->ObjectiveTag() == BATTERY_TAG) {
    if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get())
      manager->Get(CollactableType::Energy, BATTERY_ENERGY);
    else
      engine::Log::Error("Inventory on '", Name(), "': AdvancedGameManager.Instance is missing; no energy for ", name);
  }
  // Destruction waits for the end of the frame, so the handlers above could still read it.
  if (destroy) GetWorld().Destroy(&inventoryObject->Object());
}

// Adds an item known only by name, as when loading. Handlers of OnItemAdded get the template, not
// a scene object, and here they run before the stored string is written.
void Inventory::CollectItem(const std::string& itemName, bool addToStoredList) {
  if (IsFull() || itemName.empty()) return;
  InventoryObject* item = GetTemplate(itemName);
  if (!item) {
    engine::Log::Error("Inventory on '", Name(), "': the item '", itemName,
                       "' has no template under InventoryItems/; skipped");
    return;
  }
  _storage.push_back(itemName);
  OnItemAdded.Invoke(item);
  if (addToStoredList) AddToStoredList(itemName);
}

InventoryObject* Inventory::PopItem(const std::string& itemName, engine::Vector3 position, bool destroy) {
  if (itemName.empty() || !Holds(itemName)) return nullptr;
  InventoryObject* item = GetTemplate(itemName);
  Forget(itemName);
  if (destroy || !item) return nullptr;
  return InventoryTemplates::Place(itemName, position);
}

void Inventory::RemoveItem(const std::string& itemName) {
  if (itemName.empty() || !Holds(itemName)) return;
  Forget(itemName);
}

// The name leaves the list in memory as it leaves the stored one (every entry of it), so that
// the capacity, and what the inventory holds, count only what is still in it: a charger emptied
// at nightfall takes the next night's batteries. One removal event goes out per entry.
void Inventory::Forget(const std::string& itemName) {
  InventoryObject* item = GetTemplate(itemName);
  RemoveFromStoredList(itemName);
  const auto removed = std::erase(_storage, itemName);
  if (!item) return;
  for (std::size_t entry = 0; entry < removed; ++entry) OnItemRemoved.Invoke(item);
}

void Inventory::Clear() {
  // Removing shortens the list: walk a copy.
  const std::vector<std::string> entries = _storage;
  for (const std::string& name : entries) RemoveItem(name);
}

void Inventory::LoadInventory() {
  for (const std::string& name : StoredInventoryList::Names(StoredValue())) {
    if (IsFull()) break;  // the rest stay in the stored value
    // False, because the name was just read from the stored string and would otherwise be appended
    // to it again at each start.
    CollectItem(name, false);
  }
}

void Inventory::RemoveCollectedObjectsFromScene() { RemoveFromScene(_storage); }

void Inventory::RemoveFromScene(const std::vector<std::string>& names) {
  const std::vector<InventoryObject*> present = GetWorld().FindAll<InventoryObject>();
  std::vector<InventoryObject*> taken;
  for (const std::string& name : names) {
    auto first =
        std::find_if(present.begin(), present.end(), [&](InventoryObject* item) { return item->Name() == name; });
    if (first != present.end()) taken.push_back(*first);
  }
  for (InventoryObject* item : taken) GetWorld().Destroy(&item->Object());
}

// Goes round the anchors: with 3 of them and a start at -1 it gives 0, 1, 2, 0. An empty
// _positions gives 0 too, which is no valid index, so callers check for that first.
int Inventory::GetNextPositionIndex() {
  const int count = static_cast<int>(_positions.size());
  const int next = lastPlacedPositionIndex + 1;
  lastPlacedPositionIndex = next >= count ? 0 : next;
  return lastPlacedPositionIndex;
}

// Moves one item from the given inventory to this keeper. Need, room and anchor are checked before
// PopItem, because from there on the item has left the other inventory.
void Inventory::TakeItem(InventoryObject* inventoryObject, Inventory* _inventory) {
  if (!inventoryObject || !_inventory) {
    engine::Log::Error("Inventory on '", Name(), "': TakeItem needs an item and an inventory");
    return;
  }
  if (!Needs(*inventoryObject) || IsFull()) return;
  if (_positions.empty()) {
    engine::Log::Error("Keeper ", Name(), " has no anchors in _positions; nothing taken");
    return;
  }
  // The index has moved on even if the anchor turns out to be missing, so the next item tries the
  // following one.
  engine::SceneObject* anchor = _positions[GetNextPositionIndex()].Get();
  if (!anchor) {
    engine::Log::Error("Keeper ", Name(), ": anchor ", lastPlacedPositionIndex, " of _positions is missing");
    return;
  }
  InventoryObject* copy =
      _inventory->PopItem(inventoryObject->Name(), anchor->GetTransform().Position(), _destroyNeededItems);
  if (!copy) return;
  // The copy goes into this keeper's own stored string and stays in the scene, since it is what
  // the anchor shows.
  CollectItem(copy, true, false);
  ShowOnly(*copy);
}

// What a keeper shows at its anchors is for looking at: picked up again, it would
// be in both inventories at once.
void Inventory::ShowOnly(InventoryObject& placed) {
  if (ItemScript* item = placed.GetComponent<ItemScript>()) {
    item->DeactivateCollidersAndRigidbody();
    return;
  }
  for (engine::Collider* collider : placed.Object().GetComponents<engine::Collider>()) collider->SetEnabled(false);
}

bool Inventory::WouldTake(const InventoryObject& item) const { return !IsFull() && Needs(item) && !Holds(item.Name()); }

// Takes at most one item of each name, as Holds rules out names already kept. The walk is over a
// separate list of templates, so popping items from the other inventory does not disturb it.
void Inventory::TakeNeededItems(Inventory* inventory) {
  if (!inventory) {
    engine::Log::Error("Inventory on '", Name(), "': TakeNeededItems was given no inventory");
    return;
  }
  for (InventoryObject* item : inventory->Storage())
    if (Needs(*item) && !Holds(item->Name())) TakeItem(item, inventory);
  const int count = static_cast<int>(_storage.size());
  if (count > _capacity) engine::Log::Error("Keeper ", Name(), " contains too many objects.");
  // Checked on every call, even one that took nothing, so a keeper that is already full reports
  // its objective again.
  if (count == _capacity) TaskReports::CheckTaskByName(_objectiveName);
}
