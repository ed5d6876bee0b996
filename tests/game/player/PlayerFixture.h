// A headless room for the player's components: a floor with physics, the game
// manager, and a body with its controller, movement, vital signs, camera and hands.
// Input is fed by hand between the start of a frame and its steps.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/Animator.h"
#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "game/core/AdvancedGameManager.h"
#include "game/player/CameraScript.h"
#include "game/player/FPSHandRotator.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"

namespace player_test {

constexpr double FRAME = 1.0 / 60.0;
constexpr int PLAYER_LAYER = 8;

class PlayerFixture : public testing::Test {
 protected:
  PlayerFixture() {
    engine::Input::Reset();
    engine::SettingsStore::Main().Close();
    engine::SettingsStore::Main().DeleteAll();
    world.AddSystem(&physics);

    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>()->size = {40, 1, 40};

    manager = world.CreateObject("GameManager").AddComponent<AdvancedGameManager>();

    world.BeginCreationBatch();
    body.SetLayer(PLAYER_LAYER);
    body.SetTag("Player");
    controller = body.AddComponent<engine::CharacterController>();
    camera.GetTransform().SetLocalPosition({0, 1.6f, 0});
    movement = body.AddComponent<FirstPersonController>();
    movement->Camera = &camera;
    animator = body.AddComponent<engine::Animator>();
    engine::AnimatorState idle;
    idle.name = "Idle";
    animator->controller.parameters.push_back({"Walk", engine::AnimatorParameterType::Bool, 0});
    animator->controller.states.push_back(idle);
    movement->playerAnimator = animator;
    hero = body.AddComponent<HeroPlayerScript>();
    hero->firstPersonController = movement;
    hero->characterController = controller;
    hands = world.CreateObject("Hands", &camera).AddComponent<FPSHandRotator>();
    world.EndCreationBatch();
  }

  ~PlayerFixture() override { engine::Input::Reset(); }

  // One frame; `feed` runs after the input's frame start, as the platform's events do.
  void Frame(const std::function<void()>& feed = {}) {
    engine::Input::BeginFrame(static_cast<float>(FRAME));
    if (feed) feed();
    world.Frame(FRAME);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
  }
  void Hold(engine::Key key) {
    Frame([key] { engine::Input::FeedKey(key, true); });
  }
  void Release(engine::Key key) {
    Frame([key] { engine::Input::FeedKey(key, false); });
  }
  // Puts the body on the floor and lets it settle.
  void Settle() {
    body.GetTransform().SetPosition({0, 0.1f, 0});
    Frames(30);
  }

  engine::World world;
  engine::PhysicsSystem physics{world};
  AdvancedGameManager* manager = nullptr;
  engine::SceneObject& body = world.CreateObject("Player");
  engine::SceneObject& camera = world.CreateObject("Camera", &body);
  engine::CharacterController* controller = nullptr;
  FirstPersonController* movement = nullptr;
  engine::Animator* animator = nullptr;
  HeroPlayerScript* hero = nullptr;
  FPSHandRotator* hands = nullptr;
};

}  // namespace player_test
