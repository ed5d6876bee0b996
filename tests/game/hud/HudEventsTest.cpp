// The HUD hears the economy and the player through their change events; neither
// of them needs a HUD in the scene.
#include "engine/core/Log.h"
#include "game/inventory/PlayerCameraLook.h"
#include "game/player/HeroPlayerScript.h"
#include "tests/game/hud/HudFixture.h"

using namespace engine;

namespace {

class HudEvents : public HudFixture {
 protected:
  void AddBarsAndPlayer() {
    canvas->statusBars->Image_Health = Bar("HealthFill");
    canvas->statusBars->Image_Stamina = Bar("StaminaFill");
    canvas->screenEffects->Image_Sprite_Blood = Bar("Blood");
    canvas->screenEffects->Image_Sprite_Blood->Object().SetActive(false);
    hero = world.CreateObject("Player").AddComponent<HeroPlayerScript>();
    Frames(1);
  }
  Image* Bar(const char* name) {
    Image* image = world.CreateObject(name, &canvas->Object()).AddComponent<Image>();
    image->fillMethod = FillMethod::Horizontal;
    return image;
  }
  HeroPlayerScript* hero = nullptr;
};

}  // namespace

TEST_F(HudEvents, ThePlayersHurtsAndDeathReachTheBarsTheBloodAndTheGameOver) {
  BuildScene();
  AddBarsAndPlayer();
  hero->GetDamage(30);
  EXPECT_FLOAT_EQ(canvas->statusBars->Image_Health->FillAmount(), 0.7f);
  EXPECT_TRUE(canvas->screenEffects->Image_Sprite_Blood->Object().ActiveSelf());
  hero->Stamina = 250;
  HeroPlayerScript::OnVitalsChanged.Invoke(Vital::Stamina);
  EXPECT_FLOAT_EQ(canvas->statusBars->Image_Stamina->FillAmount(), 0.25f);
  hero->GetDamage(100);
  EXPECT_TRUE(canvas->IsGameOver());
  EXPECT_FLOAT_EQ(canvas->statusBars->Image_Health->FillAmount(), 0.0f);
  Seconds(4.1);
  EXPECT_TRUE(canvas->gameOverScreen->Panel_GameOver->ActiveSelf());
}

TEST_F(HudEvents, TheEconomyAndThePlayerRunWithNoHudAndTellWhoeverListens) {
  Store().SetInt("Money", 100);
  world.BeginCreationBatch();
  // Built by hand rather than with BuildScene, because that would add a canvas.
  manager = world.CreateObject("GameManager").AddComponent<AdvancedGameManager>();
  HeroPlayerScript* player = world.CreateObject("Player").AddComponent<HeroPlayerScript>();
  world.EndCreationBatch();
  Frames(1);
  std::vector<int> heard;
  const SceneObject& listener = world.CreateObject("Listener");
  AdvancedGameManager::OnMoneyChanged.Subscribe(&listener, [&](int amount) { heard.push_back(amount); });
  LogCapture log;
  manager->Spend(30);
  manager->Get(CollactableType::Money, 5);
  player->GetDamage(10);
  // Listeners get the signed change, not the balance: -30 and 5 here, while the store goes from
  // 100 to 75.
  EXPECT_EQ(heard, (std::vector<int>{-30, 5}));
  EXPECT_EQ(Store().GetInt("Money"), 75);
  EXPECT_FALSE(log.Contains("GameCanvas")) << "nothing asks for a HUD";
}

TEST_F(HudEvents, ADestroyedCanvasHearsNothingMore) {
  BuildScene();
  world.Destroy(&canvas->Object());
  Frames(1);
  // The canvas was the one subscriber in this scene, so a count of 0 means that its subscription
  // went with it.
  EXPECT_EQ(AdvancedGameManager::OnMoneyChanged.Count(), 0u);
  manager->Spend(1);  // would touch the destroyed canvas if it still listened
}

TEST_F(HudEvents, OnAPhoneAKeeperOfferedShowsTheInteractButtonAndItsLeavingHidesIt) {
  BuildScene(ControllerType::Mobile);
  AddBarsAndPlayer();
  canvas->hintLines->Button_Interact = Panel("InteractButton", false);
  PlayerCameraLook::OnKeeperOffered.Invoke(true);
  EXPECT_TRUE(canvas->hintLines->Button_Interact->ActiveSelf());
  HeroPlayerScript::OnAimHighlight.Invoke(false);
  EXPECT_TRUE(canvas->hintLines->Button_Interact->ActiveSelf()) << "no item aimed at, each frame: the keeper keeps it";
  PlayerCameraLook::OnKeeperOffered.Invoke(false);
  EXPECT_FALSE(canvas->hintLines->Button_Interact->ActiveSelf());
}
