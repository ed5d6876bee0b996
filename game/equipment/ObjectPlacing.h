// ObjectPlacing: the checker on a hologram while the player places a piece. From
// its trigger contacts it decides whether the piece may stand here - a decoration
// inside a "Shop" floor area touching nothing else, a poster against a "Wall" -
// and tints it green or red. It is removed once the piece is placed.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TriggerListener.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/ItemEnums.h"
#include "game/player/AimCondition.h"

class ObjectPlacing : public engine::Component, public engine::TriggerListener, public AimCondition {
 public:
  // A piece being placed is neither an item nor a placed piece to the player's aim.
  bool HidesFromAim() const override { return true; }
  static constexpr float CHECK_SECONDS = 0.2f;      // between two decisions
  static constexpr float RED_TINT_SECONDS = 0.25f;  // MakeRed tints at most this often
  static constexpr engine::Color GREEN{0, 1, 0, 1};
  static constexpr engine::Color RED{1, 0, 0, 1};
  static constexpr engine::Color WHITE{1, 1, 1, 1};

  bool CanLocate = false;
  std::vector<engine::Ref<engine::SceneObject>> list;  // contacts that matter
  bool isTriggeringCorrect = false;                    // touches a valid base
  std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the first; a poster's faces all take its tint
  engine::Ref<engine::Collider> Collider_HasTrigger_Placing;
  engine::Ref<engine::Rigidbody> Rigidbody_Placing;
  float lastTimeRed = 0;
  float LastTime = 0;
  std::vector<engine::Ref<engine::SpriteRenderer>> _faces;  // every sprite renderer below it

  static void Describe(engine::ClassBuilder<ObjectPlacing>& c);

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  void MakeRed();

 private:
  EquipmentType Type() const;
  void Decide();
  void TurnToTheWall();
  void TintMeshes(engine::Color color);
  void TintSprites(engine::Color color);
  void Forget(engine::SceneObject& object, bool everyOccurrence);
};
