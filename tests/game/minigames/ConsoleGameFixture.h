// A game world with 2-D physics in which a console game's template is opened as the
// room's GameManager opens it, on an empty store; helpers to play it frame by frame.
#pragma once

#include <string>

#include "../GameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics2d/Physics2DSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/NoEnergyAdsUI.h"
#include "game/ads/NoMoneyAdsUI.h"

class ConsoleGameFixture : public GameFixture {
 protected:
  ConsoleGameFixture() {
    world.AddSystem(&physics2d);
    engine::Random::Seed(7);
    // The HUD's two offers, each with its closed panel.
    engine::SceneObject& offers = world.CreateObject("Offers");
    auto* energy = offers.AddComponent<NoEnergyAdsUI>();
    energy->uiPanel = &Panel(offers, "NoEnergy");
    energy->energyCountText = Panel(offers, "NoEnergy").GetComponent<engine::Text>();
    auto* money = offers.AddComponent<NoMoneyAdsUI>();
    money->uiPanel = &Panel(offers, "NoMoney");
    money->moneyCountText = Panel(offers, "NoMoney").GetComponent<engine::Text>();
  }

  // Opens the game from its template; the caller seeds the store first.
  engine::SceneObject& Open(const std::string& templatePath) {
    engine::SceneObject* game = world.Instantiate(engine::TemplateRef{templatePath});
    EXPECT_NE(game, nullptr) << templatePath;
    Frames(1);
    return *game;
  }

  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* found = engine::FindObjectAt(world, path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }

  std::string TextAt(const std::string& path) { return Find(path).GetComponent<engine::Text>()->text; }
  bool Interactable(const std::string& path) { return Find(path).GetComponent<engine::Button>()->interactable; }

  // Runs frames until `done` holds or `seconds` pass; true when it held.
  template <class F>
  bool RunUntil(F done, double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds / FRAME); ++frame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  bool OfferOpen(const std::string& panel) { return Find("Offers/" + panel).ActiveSelf(); }

  int Stored(const std::string& key) { return Store().GetInt(key, -999); }

  engine::Physics2DSystem physics2d{world};

 private:
  engine::SceneObject& Panel(engine::SceneObject& offers, const std::string& name) {
    if (engine::Transform* made = offers.GetTransform().Find(name)) return made->Object();
    engine::SceneObject& panel = world.CreateObject(name, &offers);
    panel.AddComponent<engine::Text>();
    panel.SetActive(false);
    return panel;
  }
};
