// A play scene built in code for the player's interaction: the HUD of
// HudFixture, a camera at eye height looking along +z, the player's
// interaction and hands, and helpers that put items in front of the camera.
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/HeroPlayerScript.h"
#include "tests/game/hud/HudFixture.h"

class InteractionFixture : public HudFixture {
 protected:
  static constexpr float EYE = 1.6f;

  void BuildPlay(ControllerType controls = ControllerType::PC, bool hungerAndThirst = false) {
    // Comes first because the code below uses the canvas and camera. The one flag switches hunger
    // and thirst together.
    BuildScene(controls, hungerAndThirst, hungerAndThirst);
    world.BeginCreationBatch();
    canvas->CrosshairFilled = Panel("CrosshairFilled", false);
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0, EYE, 0});
    engine::SceneObject& body = world.CreateObject("Player");
    body.SetTag("Player");
    hero = body.AddComponent<HeroPlayerScript>();
    engine::SceneObject& handsObject = world.CreateObject("Hands", camera);
    hands = handsObject.AddComponent<FPSHandRotator>();
    // Each pair joins a member pointer to an object name, so the loop creates a tool and stores it
    // in the matching field. Tools start inactive, as no tool is in hand yet. The first entry
    // spells out std::pair to fix the type of the other two.
    for (auto [field, name] : {std::pair{&FPSHandRotator::Wrench, "Wrench"},
                               {&FPSHandRotator::Hammer, "Hammer"},
                               {&FPSHandRotator::Broom, "Broom"}}) {
      engine::SceneObject& tool = world.CreateObject(name, &handsObject);
      tool.SetActive(false);
      hands->*field = &tool;
    }
    hands->Hands_Parent = &handsObject;
    ring = Panel("Ring", false)->AddComponent<engine::Image>();
    world.EndCreationBatch();
    // Past the scene's first second, where the cooldowns measured from 0 still hold.
    Seconds(1.1);
  }

  // An item `distance` metres straight ahead of the camera, a 20 cm box.
  ItemScript* Item(const char* name, float distance, ItemType type, InteractionType interaction = InteractionType::Grab,
                   float x = 0) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetTag("Item");
    // The centre lies half the box's depth beyond the distance, so the near face is exactly at it:
    // for 1.4 m the centre is at 1.5 m.
    object.GetTransform().SetPosition({x, EYE, distance + 0.1f});
    object.GetTransform().SetLocalScale({0.2f, 0.2f, 0.2f});
    object.AddComponent<engine::BoxCollider>();
    object.AddComponent<engine::Outline>();
    ItemScript* item = object.AddComponent<ItemScript>();
    item->itemType = type;
    item->interactionType = interaction;
    item->Name = name;
    return item;
  }

  ItemScript* WorkSpot(const char* name, float distance, InteractionType interaction, Hand_Type tool, float steps) {
    ItemScript* spot = Item(name, distance, ItemType::ItemToMaintain, interaction);
    spot->NeededHandType = tool;
    // All work spots share this one ring, so a test reading it should work on one spot at a time.
    spot->imageToFill = ring;
    spot->Object().AddComponent<ItemToMaintainScript>()->durationForMaintain = steps;
    return spot;
  }

  void Hold(engine::Key key, bool down) {
    // Queues the key change and runs a frame to deliver it. The key then stays down until a second
    // call with false, and each call costs one frame of test time.
    _keys.pending.push_back({key, down});
    Frames(1);
  }

  bool Outlined(const ItemScript* item) const { return item->_outlinable && item->_outlinable->Enabled(); }
  bool CrosshairFilled() const { return canvas->CrosshairFilled->ActiveSelf(); }
  std::string Warning() const {
    const engine::Text* text = canvas->warningPanel->Panel_WarningPanel->GetComponentInChildren<engine::Text>(true);
    return canvas->warningPanel->Panel_WarningPanel->ActiveSelf() && text ? text->GetText() : std::string();
  }

  HeroPlayerScript* hero = nullptr;
  FPSHandRotator* hands = nullptr;
  engine::Image* ring = nullptr;
};
