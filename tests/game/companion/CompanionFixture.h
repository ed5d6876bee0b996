// The companion on a flat floor of the navigation mesh: her real template, the
// player she watches (a body tagged "Player" that game over stops), the services
// her steps call and a HUD with a game panel and a game-over panel.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/companion/Rilo.h"
#include "game/companion/RiloAI.h"
#include "game/core/GameData.h"
#include "game/hud/GameCanvas.h"
#include "game/player/FirstPersonController.h"
#include "game/player/HeroPlayerScript.h"
#include "tests/game/GameFixture.h"

class CompanionFixture : public GameFixture {
 protected:
  ~CompanionFixture() override { engine::Time::SetScale(1); }

  // The floor (30 x 30, top at y = 0), the services, the player at `playerAt`, the
  // HUD, and then whatever `sceneText` adds (templates and all).
  void BuildScene(engine::Vector3 playerAt, const std::string& sceneText = R"({"objects": []})") {
    NavGround("Floor", {0, -0.5f, 0}, {30, 1, 30});
    world.BeginCreationBatch();
    world.CreateObject("Services").AddComponent<GameData>();
    playerBody = &world.CreateObject("Player");
    playerBody->SetTag("Player");
    playerBody->GetTransform().SetPosition(playerAt);
    auto* capsule = playerBody->AddComponent<engine::CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    hero = playerBody->AddComponent<HeroPlayerScript>();
    controller = playerBody->AddComponent<FirstPersonController>();
    controller->SetEnabled(false);  // the test moves the body itself
    hero->firstPersonController = controller;
    engine::SceneObject& hud = world.CreateObject("HUD");
    canvas = hud.AddComponent<GameCanvas>();
    gameUI = &world.CreateObject("GameUI", &hud);
    gameOverPanel = &world.CreateObject("GameOver", &hud);
    gameOverPanel->SetActive(false);
    canvas->Panel_GameUI = gameUI;
    GameOverScreen* gameOver = world.CreateObject("GameOverScreen", &hud).AddComponent<GameOverScreen>();
    gameOver->Panel_GameOver = gameOverPanel;
    gameOver->Panel_GameUI = gameUI;
    canvas->gameOverScreen = gameOver;
    world.EndCreationBatch();
    EXPECT_TRUE(content.LoadSceneText(world, sceneText, "companion test"));
    Frames(1);
  }

  // Places Rilo's template and shows her look `look` ("Default", "Crazy", ...) at
  // `at`, facing +z, by hand, whatever the story state says.
  RiloAI& ShowLook(const std::string& look, engine::Vector3 at) {
    engine::SceneObject* rilo = world.Find("Rilo");  // her looks are inactive, out of the world's search
    engine::Transform* found = rilo ? rilo->GetTransform().Find(look) : nullptr;
    EXPECT_TRUE(found) << look;
    engine::SceneObject* object = &found->Object();
    object->GetTransform().SetPosition(at);
    object->GetTransform().SetRotation(engine::Quaternion::Identity());
    object->SetActive(true);
    Frames(1);
    return *object->GetComponent<RiloAI>();
  }

  // A box in the way: a collider only, not part of the walkable mesh.
  engine::SceneObject& Obstacle(const std::string& name, engine::Vector3 center, engine::Vector3 size) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>()->size = size;
    return object;
  }

  void MovePlayer(engine::Vector3 to) { playerBody->GetTransform().SetPosition(to); }

  static constexpr const char* WITH_RILO = R"({"objects": [{"template": "Rilo/Rilo"}]})";

  engine::SceneObject* playerBody = nullptr;
  HeroPlayerScript* hero = nullptr;
  FirstPersonController* controller = nullptr;
  GameCanvas* canvas = nullptr;
  engine::SceneObject* gameUI = nullptr;
  engine::SceneObject* gameOverPanel = nullptr;
};
