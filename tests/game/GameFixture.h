// A world with the game's classes, content and services, on an empty store, and
// navigation: marked ground (NavGround) bakes a mesh the first time an agent needs it.
#pragma once

#include <gtest/gtest.h>

#include "engine/EngineClasses.h"
#include "engine/anim/AnimSystem.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"
#include "engine/core/SettingsStore.h"
#include "engine/nav/NavMeshStatic.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/Localization.h"
#include "game/GameClasses.h"
#include "game/launch/SceneList.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceSettings.h"

class GameFixture : public testing::Test {
 protected:
  static constexpr double FRAME = 1.0 / 60.0;

  GameFixture() : content(std::filesystem::path(RILO_SOURCE_DIR) / "content") {
    static const bool registered = [] {
      engine::RegisterEngineClasses();
      RegisterGameClasses();
      return true;
    }();
    (void)registered;
    engine::SettingsStore::Main().Close();
    engine::SettingsStore::Main().DeleteAll();
    RemoteConfig::Instance().Reset({});
    ServiceSettings::Instance().Clear();
    engine::Localization& localization = engine::Localization::Instance();
    localization.Reset();
    localization.LoadFolder(content.Root() / "localization");
    // The shipped clips, as the game has them (the voices, made by the build, are not here).
    engine::AudioClipLibrary::Main().SetFolder(content.Root() / "audio");
    world.AddSystem(&physics);
    content.Install(world);
    world.Scenes().SetBuildList(GameSceneList());
  }

  ~GameFixture() override { engine::AudioClipLibrary::Main().SetFolder({}); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / FRAME + 0.5)); }

  engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

  // A box collider marked for the navigation mesh: walkable ground, or (walkable
  // false) something in the way, such as a wall.
  engine::SceneObject& NavGround(const std::string& name, engine::Vector3 center, engine::Vector3 size,
                                 bool walkable = true) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(center);
    object.AddComponent<engine::BoxCollider>()->size = size;
    object.AddComponent<engine::NavMeshStatic>()->walkable = walkable;
    return object;
  }

  engine::World world;
  engine::ContentLibrary content;
  engine::PhysicsSystem physics{world};
  engine::AnimSystem anim{world};
  engine::AudioSystem audio{world};
  engine::NavSystem nav{world};
};
