/*
 * Judges whether the piece being placed may stand where it is. Trigger callbacks only collect
 * evidence: isTriggeringCorrect for a valid base and list for the contacts. Update then lets
 * Decide turn these into CanLocate and a tint a few times per second. The list has opposite
 * meanings for the two kinds of piece: for a poster it holds the walls that support it, for
 * anything else the obstacles that forbid placing. Disabling drops the evidence, and destroying
 * the component removes the tint.
 */
#include "game/equipment/ObjectPlacing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "game/equipment/PhysicalEquipmentDetails.h"

namespace {

constexpr const char* SHOP_TAG = "Shop";
constexpr const char* WALL_TAG = "Wall";
constexpr const char* PLAYER_TAG = "Player";

// Walks the object itself first and then its children, depth first. It appends to out without
// clearing it, which is why Start empties both lists beforehand.
template <class T>
void CollectBelow(engine::SceneObject& object, std::vector<engine::Ref<T>>& out) {
  for (T* found : object.GetComponents<T>()) out.emplace_back(found);
  for (engine::Transform* child : object.GetTransform().Children()) CollectBelow(child->Object(), out);
}

}  // namespace

void ObjectPlacing::Describe(engine::ClassBuilder<ObjectPlacing>& c) {
  c.Field("Collider_HasTrigger_Placing", &ObjectPlacing::Collider_HasTrigger_Placing)
      .Field("Rigidbody_Placing", &ObjectPlacing::Rigidbody_Placing)
      .State("CanLocate", &ObjectPlacing::CanLocate)
      .State("isTriggeringCorrect", &ObjectPlacing::isTriggeringCorrect)
      .State("list", &ObjectPlacing::list)
      .State("lastTimeRed", &ObjectPlacing::lastTimeRed)
      .State("LastTime", &ObjectPlacing::LastTime)
      .Method("MakeRed", &ObjectPlacing::MakeRed);
}

// A piece without details is judged by the stricter decoration rules.
EquipmentType ObjectPlacing::Type() const {
  const PhysicalEquipmentDetails* details = GetComponent<PhysicalEquipmentDetails>();
  return details ? details->equipmentType : EquipmentType::Decoration;
}

void ObjectPlacing::Start() {
  meshRenderers.clear();
  CollectBelow(Object(), meshRenderers);
  _faces.clear();
  CollectBelow(Object(), _faces);
  spriteRenderer = _faces.empty() ? nullptr : _faces.front().Get();
}

void ObjectPlacing::OnTriggerEnter(engine::Collider& other) {
  if (Type() == EquipmentType::Poster) {
    // Posters use the same path for entering and staying, so a wall counts from the first contact.
    OnTriggerStay(other);
    return;
  }
  engine::SceneObject& object = other.Object();
  if (object.CompareTag(SHOP_TAG))
    isTriggeringCorrect = true;
  else if (!object.CompareTag(PLAYER_TAG))
    list.emplace_back(&object);  // the same object twice counts twice, and leaves twice
}

void ObjectPlacing::OnTriggerStay(engine::Collider& other) {
  if (Type() != EquipmentType::Poster || !other.Object().CompareTag(WALL_TAG)) return;
  isTriggeringCorrect = true;
  engine::SceneObject* wall = &other.Object();
  // Stay is reported repeatedly for one contact, so a wall is added only if it is not yet listed.
  if (std::none_of(list.begin(), list.end(), [wall](const auto& seen) { return seen.Get() == wall; }))
    list.emplace_back(wall);
}

void ObjectPlacing::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& object = other.Object();
  if (Type() == EquipmentType::Poster) {
    if (!object.CompareTag(WALL_TAG)) return;
    // Leaving one wall clears the flag even while another is touched; the next OnTriggerStay from
    // that other wall sets it again.
    isTriggeringCorrect = false;
    Forget(object, true);
    return;
  }
  if (object.CompareTag(SHOP_TAG))
    isTriggeringCorrect = false;
  else
    Forget(object, false);
}

// With everyOccurrence false a single entry goes. An obstacle that entered through two colliders
// has two entries, so after its first exit it still blocks placing.
void ObjectPlacing::Forget(engine::SceneObject& object, bool everyOccurrence) {
  for (auto it = list.begin(); it != list.end();) {
    if (it->Get() == &object) {
      it = list.erase(it);
      if (!everyOccurrence) return;
    } else {
      ++it;
    }
  }
}

void ObjectPlacing::Update() {
  const float now = static_cast<float>(engine::Time::GameTime());
  // With LastTime at 10.0 a frame at 10.1 returns here, and one at 10.3 decides again.
  if (now < LastTime + CHECK_SECONDS) return;
  LastTime = now;
  Decide();
}

void ObjectPlacing::Decide() {
  // Contacts that were destroyed meanwhile no longer count.
  std::erase_if(list, [](const auto& seen) { return !seen; });
  CanLocate = isTriggeringCorrect;
  // Handled before the contact check below, because a poster's listed walls are its support and
  // must not forbid placing.
  if (Type() == EquipmentType::Poster) {
    if (!list.empty()) TurnToTheWall();
    TintSprites(CanLocate ? GREEN : RED);
    return;
  }
  if (!list.empty()) CanLocate = false;
  TintMeshes(CanLocate ? GREEN : RED);
}

// A poster lies in its own y-z plane. A wall built as a box thin along its own z
// (not x) has its face a quarter turn from its yaw.
void ObjectPlacing::TurnToTheWall() {
  // Needs a non-empty list whose first entry still exists; Decide ensures both by pruning
  // destroyed contacts and checking for emptiness just before the call.
  engine::SceneObject& wall = *list.front();
  const engine::Vector3 angles = wall.GetTransform().EulerAngles();
  engine::Vector3 depth = wall.GetTransform().LossyScale();
  if (const auto* box = wall.GetComponent<engine::BoxCollider>())
    depth = {depth.x * box->size.x, depth.y * box->size.y, depth.z * box->size.z};
  // Compares the real thickness, scale times box size; the absolute values allow for mirrored
  // scales. Scale (4, 3, 1) with box size (1, 1, 0.2) gives depths 4 and 0.2, so 90 is added, and
  // a wall at yaw 30 turns the poster to 120.
  const float quarter = std::fabs(depth.z) < std::fabs(depth.x) ? 90.0f : 0.0f;
  const engine::Vector3 own = GetTransform().EulerAngles();
  GetTransform().SetEulerAngles({own.x, angles.y + quarter, angles.z});
}

void ObjectPlacing::TintMeshes(engine::Color color) {
  for (const auto& renderer : meshRenderers) {
    if (engine::MeshRenderer* mesh = renderer.Get()) {
      mesh->Material().EnableKeyword(engine::Material::EMISSION_KEYWORD);
      mesh->Material().SetColor(engine::Material::EMISSION_COLOR, color);
    }
  }
}

void ObjectPlacing::TintSprites(engine::Color color) {
  for (const auto& face : _faces)
    if (engine::SpriteRenderer* sprite = face.Get()) sprite->SetColor(color);
}

void ObjectPlacing::MakeRed() {
  // Cleared before the time check, so placing is refused even when the tint is skipped. This holds
  // until the next Decide works it out afresh.
  CanLocate = false;
  const float now = static_cast<float>(engine::Time::GameTime());
  if (now < lastTimeRed + RED_TINT_SECONDS) return;
  lastTimeRed = now;
  TintMeshes(RED);
}

void ObjectPlacing::OnDisable() {
  // Contacts from before the disabling must not count after it, so they have to be reported anew.
  // CanLocate keeps its last value until the next Decide.
  list.clear();
  isTriggeringCorrect = false;
}

void ObjectPlacing::OnDestroy() {
  if (Type() == EquipmentType::Poster) {
    TintSprites(WHITE);
  } else {
    // The placed piece outlives this component, so the glow must be switched off here; turning off
    // the keyword is enough, and the emission colour stays as last set.
    for (const auto& renderer : meshRenderers)
      if (engine::MeshRenderer* mesh = renderer.Get())
        mesh->Material().DisableKeyword(engine::Material::EMISSION_KEYWORD);
  }
  list.clear();
}
