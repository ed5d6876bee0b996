#include "game/equipment/InventoryManager.h"

#include "engine/core/CheckedNumber.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Localization.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/PlayerNotices.h"
#include "game/equipment/EquipmentScript.h"
#include "game/equipment/FoodDrinkConsume.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/equipment/PhysicalEquipmentDetails.h"
#include "game/equipment/TemplateCopies.h"
#include "game/interaction/TaskReports.h"
#include "game/inventory/PlacementRecords.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"

using engine::Log;

namespace {

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

void Warn(const std::string& text, bool isPositive) {
  if (!PlayerNotices::Warn(text, isPositive))
    Log::Warning("InventoryManager: no HUD in this scene to say \"", text, "\"");
}

bool IsPartOf(const engine::SceneObject& object, const engine::SceneObject* root) {
  for (const engine::Transform* node = &object.GetTransform(); node; node = node->Parent())
    if (&node->Object() == root) return true;
  return false;
}

}  // namespace

void InventoryManager::Describe(engine::ClassBuilder<InventoryManager>& c) {
  c.Field("Equipments", &InventoryManager::Equipments)
      .Field("EquipmentUITemplate", &InventoryManager::EquipmentUITemplate)
      .Field("Container_Decoration", &InventoryManager::Container_Decoration)
      .Field("Container_Poster", &InventoryManager::Container_Poster)
      .Field("layermask", &InventoryManager::layermask)
      .Field("Panel_LocatingInfo", &InventoryManager::Panel_LocatingInfo)
      .Field("shop", &InventoryManager::shop)
      .Field("buildParticle", &InventoryManager::buildParticle)
      .Field("inventoryMode", &InventoryManager::inventoryMode)
      .Field("FoodAndDrinks", &InventoryManager::FoodAndDrinks)
      .Field("HologramOffset", &InventoryManager::HologramOffset)
      .Field("HologramLayer", &InventoryManager::HologramLayer)
      .Field("DefaultLayer", &InventoryManager::DefaultLayer)
      .Field("Title", &InventoryManager::Title)
      .State("Inventories", &InventoryManager::Inventories)
      .State("CreatedObject", &InventoryManager::CreatedObject)
      .State("currentEquipment", &InventoryManager::currentEquipment)
      .State("CurrentEquipmentList", &InventoryManager::CurrentEquipmentList)
      .State("currentPlacingScript", &InventoryManager::currentPlacingScript)
      .Method("LoadAllObjects", &InventoryManager::LoadAllObjects)
      .Method("LoadMyInventory", &InventoryManager::LoadMyInventory)
      .Method("Buy", &InventoryManager::Buy)
      .Method("Use", &InventoryManager::Use)
      .Method("Click_Button_Locate", &InventoryManager::Click_Button_Locate)
      .Method("Click_Button_Rotate", &InventoryManager::Click_Button_Rotate)
      .Method("CancelLocating", &InventoryManager::CancelLocating)
      .Method("Recover", &InventoryManager::Recover)
      .Method("RemovefromSystem", &InventoryManager::RemovefromSystem)
      .Method("SavetoSystem", &InventoryManager::SavetoSystem)
      .Method("LoadBuiltObjects", &InventoryManager::LoadBuiltObjects);
}

void InventoryManager::Awake() {
  Instance = this;
  CurrentEquipmentList.clear();
  if (!shop) shop = &GetWorld().CreateObject(PLACED_ROOT_NAME);
}

void InventoryManager::OnDestroy() {
  if (Instance.Get() == this) Instance = nullptr;
}

// Placed pieces come back only where they can be built: the records keep no
// scene, and every building place is tagged.
bool InventoryManager::IsBuildingScene() const {
  return GetWorld().FindWithTag("Shop") || GetWorld().FindWithTag("Wall");
}

void InventoryManager::Start() {
  LoadAllObjects();
  if (IsBuildingScene()) LoadBuiltObjects();
}

// --------------------------------------------------------------- the window

void InventoryManager::RemoveEntries(engine::SceneObject* container) {
  if (!container) return;
  for (engine::Transform* child : container->GetTransform().Children())
    if (child->Object().GetComponent<EquipmentScript>()) GetWorld().Destroy(&child->Object());
}

engine::SceneObject* InventoryManager::ContainerFor(const PhysicalEquipmentDetails& details) const {
  switch (details.equipmentType) {
    case EquipmentType::Decoration:
      return Container_Decoration.Get();
    case EquipmentType::Poster:
      return Container_Poster.Get();
  }
  return nullptr;
}

void InventoryManager::SetTitle(const char* phrase) {
  if (engine::Text* title = Title.Get()) title->SetText(engine::Localization::Instance().Text(phrase));
}

void InventoryManager::LoadAllObjects() {
  inventoryMode = InventoryMode::SellerShopIsOpen;
  SetTitle(SHOP_TITLE);
  Inventories.clear();
  RemoveEntries(Container_Decoration.Get());
  RemoveEntries(Container_Poster.Get());
  for (const engine::TemplateRef& piece : Equipments) {
    PhysicalEquipmentDetails* details = TemplateCopies::FindComponent<PhysicalEquipmentDetails>(piece.path);
    if (!details) {
      Log::Error("InventoryManager on '", Object().Name(), "': the template ", piece.path,
                 " is no piece of equipment (no PhysicalEquipmentDetails); not offered");
      continue;
    }
    engine::SceneObject* container = ContainerFor(*details);
    if (!container) {
      Log::Error("InventoryManager on '", Object().Name(), "': no container for ", piece.path, "; not offered");
      continue;
    }
    engine::SceneObject* entryObject = GetWorld().Instantiate(EquipmentUITemplate, container);
    EquipmentScript* entry = entryObject ? entryObject->GetComponent<EquipmentScript>() : nullptr;
    if (!entry) {
      Log::Error("InventoryManager on '", Object().Name(), "': EquipmentUITemplate '", EquipmentUITemplate.path,
                 "' makes no EquipmentScript");
      if (entryObject) GetWorld().Destroy(entryObject);
      return;
    }
    entry->TemplatePath = piece.path;
    entry->EquipmentDetail = details;
    entry->Refresh();
    Inventories.emplace_back(entry);
  }
}

void InventoryManager::LoadMyInventory() {
  inventoryMode = InventoryMode::PlayerInventoryIsOpen;
  SetTitle(INVENTORY_TITLE);
  for (const auto& ref : Inventories)
    if (EquipmentScript* entry = ref.Get()) entry->Refresh();
}

EquipmentScript* InventoryManager::FindEntry(const std::string& name) const {
  for (const auto& ref : Inventories) {
    EquipmentScript* entry = ref.Get();
    if (entry && entry->EquipmentDetail && entry->EquipmentDetail->Name == name) return entry;
  }
  return nullptr;
}

// ----------------------------------------------------------------- trading

void InventoryManager::Buy(EquipmentScript* equipment) {
  const PhysicalEquipmentDetails* details = equipment ? equipment->EquipmentDetail.Get() : nullptr;
  AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!details || !manager) {
    Log::Error("InventoryManager.Buy: ", details ? "no AdvancedGameManager" : "an entry without a piece",
               "; nothing bought");
    return;
  }
  PlayerNotices::ClearShortMessage();
  manager->UpdatePlayerValues();
  if (manager->playerValues.Energy < details->RequiredExperience) {
    Warn(EXPERIENCE_SHORT, false);
    return;
  }
  if (manager->playerValues.Money < details->Price) {
    Warn(MONEY_SHORT, false);
    return;
  }
  manager->Spend(details->Price);
  equipment->CurrentInStorage = engine::checked::SaturatingAdd(Store().GetInt(details->Name), 1);
  Store().SetInt(details->Name, equipment->CurrentInStorage);
  Store().Save();
  Warn(ADDED, true);
}

void InventoryManager::Recover(const std::string& name) {
  EquipmentScript* entry = FindEntry(name);
  if (!entry) {
    Log::Error("InventoryManager.Recover: no piece called '", name, "' is offered here; not counted");
    return;
  }
  entry->CurrentInStorage = engine::checked::SaturatingAdd(Store().GetInt(name), 1);
  Store().SetInt(name, entry->CurrentInStorage);
  Store().Save();
  Warn(ADDED, true);
}

// ----------------------------------------------------------------- placing

void InventoryManager::Use(EquipmentScript* equipment) {
  if (!equipment || equipment->CurrentInStorage <= 0) return;
  if (CreatedObject) CancelLocating();  // one hologram at a time
  if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) hands->Switch_Hand(Hand_Type::Build);
  engine::SceneObject* hologram = GetWorld().Instantiate(engine::TemplateRef{equipment->TemplatePath});
  ObjectPlacing* checker = hologram ? hologram->GetComponent<ObjectPlacing>() : nullptr;
  if (!checker) {
    Log::Error("InventoryManager.Use: the template '", equipment->TemplatePath, "' has no ObjectPlacing; not placed");
    if (hologram) GetWorld().Destroy(hologram);
    return;
  }
  SetLayerTree(*hologram, HologramLayer);
  hologram->SetActive(false);  // shown once the crosshair finds a place
  CreatedObject = hologram;
  currentPlacingScript = checker;
  currentEquipment = equipment;
  if (Panel_LocatingInfo) Panel_LocatingInfo->SetActive(true);
  OnLocatingStarted.Invoke();
  if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get())
    manager->CurrentMode = Mode::InInventoryLocating;
}

void InventoryManager::Update() {
  const AdvancedGameManager* manager = AdvancedGameManager::Instance.Get();
  if (!manager || manager->CurrentMode != Mode::InInventoryLocating || !CreatedObject) return;
  FollowTheCrosshair();
  const ObjectPlacing* checker = currentPlacingScript.Get();
  if (manager->controllerType == ControllerType::PC && engine::Input::GetMouseButtonDown(0) && checker &&
      checker->CanLocate)
    Click_Button_Locate();
}

void InventoryManager::FollowTheCrosshair() {
  engine::Camera* camera = engine::Camera::Main();
  engine::SceneObject* hologram = CreatedObject.Get();
  if (!camera || !hologram) return;
  const engine::Vector2 point = HeroPlayerScript::AimPoint() - engine::Vector2{0, HologramOffset};
  const engine::Ray ray = camera->ScreenPointToRay({point.x, point.y, 0});
  const auto hits = engine::Physics::RaycastAll(ray.origin, ray.direction, PLACING_REACH, layermask);
  const PhysicalEquipmentDetails* details = hologram->GetComponent<PhysicalEquipmentDetails>();
  const bool poster = details && details->IsPoster();
  const bool desktop =
      AdvancedGameManager::Instance && AdvancedGameManager::Instance->controllerType == ControllerType::PC;
  bool placed = false;
  for (const engine::RaycastHit& hit : hits) {
    const engine::SceneObject* object = hit.object.Get();
    if (!object || object->CompareTag("Shop") || IsPartOf(*object, hologram)) continue;
    engine::Transform& pose = hologram->GetTransform();
    if (poster) {
      pose.SetPosition(hit.point);
    } else {
      // A floor is met at its surface; anything else at its own origin's height.
      const float height = hit.normal.y > 0.7f ? hit.point.y : object->GetTransform().Position().y;
      pose.SetPosition({hit.point.x, height, hit.point.z});
    }
    hologram->SetActive(true);
    if (desktop) TurnHologram(engine::Input::MouseScrollDelta().y * WHEEL_DEGREES);
    placed = true;
  }
  if (!placed) hologram->SetActive(false);
}

void InventoryManager::TurnHologram(float degrees) {
  engine::SceneObject* hologram = CreatedObject.Get();
  if (!hologram || degrees == 0) return;
  const PhysicalEquipmentDetails* details = hologram->GetComponent<PhysicalEquipmentDetails>();
  const bool poster = details && details->IsPoster();
  hologram->GetTransform().Rotate(poster ? engine::Vector3{degrees, 0, 0} : engine::Vector3{0, degrees, 0});
}

void InventoryManager::Click_Button_Rotate() { TurnHologram(ROTATE_STEP); }

void InventoryManager::SetLayerTree(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().Children()) SetLayerTree(child->Object(), layer);
}

// The checker's trigger becomes a solid collider; its body and the checker go.
void InventoryManager::MakeSolid(engine::SceneObject& piece) {
  if (ObjectPlacing* checker = piece.GetComponent<ObjectPlacing>()) {
    if (engine::Collider* collider = checker->Collider_HasTrigger_Placing.Get()) collider->isTrigger = false;
    if (engine::Rigidbody* body = checker->Rigidbody_Placing.Get()) GetWorld().Destroy(body);
    GetWorld().Destroy(checker);
  }
}

void InventoryManager::Click_Button_Locate() {
  ObjectPlacing* checker = currentPlacingScript.Get();
  engine::SceneObject* piece = CreatedObject.Get();
  if (!checker || !piece || !checker->CanLocate) return;
  if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get()) manager->CurrentMode = Mode::Free;
  piece->GetTransform().SetParent(shop ? &shop->GetTransform() : nullptr);
  SetLayerTree(*piece, DefaultLayer);
  SpawnBuildEffect(piece->GetTransform().Position());
  MakeSolid(*piece);
  if (Panel_LocatingInfo) Panel_LocatingInfo->SetActive(false);
  PhysicalEquipmentDetails* details = piece->GetComponent<PhysicalEquipmentDetails>();
  if (details) TaskReports::CheckTaskByName(details->TypeName());
  TaskReports::CheckTaskByName(BUILD_REPORT);
  if (FPSHandRotator* hands = FPSHandRotator::Instance.Get()) {
    hands->AnimateHand(InteractionType::None);
    hands->StartRoutine(hands->Switch_Hand_InTime(Hand_Type::Free, HAND_BACK_SECONDS));
  }
  if (EquipmentScript* entry = currentEquipment.Get()) {
    SavetoSystem(piece, entry);
    entry->DecreaseItFromInventory();
  }
  if (details) details->StartWearing();
  CurrentEquipmentList.emplace_back(piece);
  CreatedObject = nullptr;
  currentPlacingScript = nullptr;
}

void InventoryManager::CancelLocating() {
  if (AdvancedGameManager* manager = AdvancedGameManager::Instance.Get()) manager->CurrentMode = Mode::Free;
  if (engine::SceneObject* hologram = CreatedObject.Get()) GetWorld().Destroy(hologram);
  if (Panel_LocatingInfo) Panel_LocatingInfo->SetActive(false);
  CreatedObject = nullptr;
  currentPlacingScript = nullptr;
}

void InventoryManager::SpawnBuildEffect(engine::Vector3 position) {
  if (buildParticle.IsEmpty()) return;
  engine::SceneObject* effect = GetWorld().Instantiate(buildParticle.path, position, engine::Quaternion::Identity());
  if (effect) StartRoutine(DestroyLater(effect, EFFECT_SECONDS));
}

engine::Routine InventoryManager::DestroyLater(engine::Ref<engine::SceneObject> object, double seconds) {
  co_await engine::WaitForSeconds{seconds};
  if (engine::SceneObject* alive = object.Get()) GetWorld().Destroy(alive);
}

// ------------------------------------------------------------ the records

void InventoryManager::SavetoSystem(engine::SceneObject* newOne, EquipmentScript* equipment) {
  PhysicalEquipmentDetails* details = equipment ? equipment->EquipmentDetail.Get() : nullptr;
  if (!newOne || !details) return;
  engine::Transform& pose = newOne->GetTransform();
  // A coordinate of exactly 0 would read as no record at all: the piece would not
  // come back. A tenth of a millimetre away nobody sees the difference.
  engine::Vector3 position = pose.Position();
  for (float* axis : {&position.x, &position.y, &position.z})
    if (*axis == 0) *axis = PlacementRecords::ZERO_NUDGE;
  pose.SetPosition(position);
  const int index = PlacementRecords::Add(details->Name, {pose.Position(), pose.EulerAngles(), pose.LocalScale()});
  if (PhysicalEquipmentDetails* placed = newOne->GetComponent<PhysicalEquipmentDetails>())
    placed->equipmentIndex = index;
}

void InventoryManager::RemovefromSystem(engine::SceneObject* oldOne, const std::string& name) {
  if (!oldOne || !FindEntry(name)) return;
  PlacementRecords::RemoveAt(name, oldOne->GetTransform().Position());
}

void InventoryManager::LoadBuiltObjects() {
  const engine::Transform& own = GetTransform();
  const Placement fallback{own.Position(), own.EulerAngles(), own.LocalScale()};
  for (const auto& ref : Inventories) {
    const EquipmentScript* entry = ref.Get();
    if (!entry || !entry->EquipmentDetail) continue;
    const std::string& name = entry->EquipmentDetail->Name;
    for (const int index : PlacementRecords::StoredIndexes(name)) {
      const std::optional<Placement> record = PlacementRecords::Read(name, index, fallback);
      if (!record) continue;
      engine::SceneObject* piece = GetWorld().Instantiate(entry->TemplatePath, record->position,
                                                          engine::Quaternion::Euler(record->rotation), shop.Get());
      if (!piece) continue;
      SetLayerTree(*piece, DefaultLayer);
      MakeSolid(*piece);
      piece->GetTransform().SetLocalScale(record->scale);
      if (PhysicalEquipmentDetails* details = piece->GetComponent<PhysicalEquipmentDetails>()) {
        details->equipmentIndex = index;
        details->LoadProfile();
        details->StartWearing();
      }
      CurrentEquipmentList.emplace_back(piece);
    }
  }
}
