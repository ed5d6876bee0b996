#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "engine/physics/CapsuleCollider.h"

using engine::Key;
using player_test::PlayerFixture;

namespace {

class HeroPlayerScriptTest : public PlayerFixture {
 protected:
  HeroPlayerScriptTest() {
    hero->FPSHands = &hands->Object();
    capsule = body.AddComponent<engine::CapsuleCollider>();
    hero->BodyCapsule = capsule;
    look = camera.AddComponent<CameraScript>();
    Frame();
  }
  engine::CapsuleCollider* capsule = nullptr;
  CameraScript* look = nullptr;
};

}  // namespace

TEST_F(HeroPlayerScriptTest, HealingEatingAndDrinkingStopAtTheirLimits) {
  struct Case {
    const char* name;
    float before;
    void (*act)(HeroPlayerScript&);
    float HeroPlayerScript::*value;
    float after;
  };
  const std::vector<Case> cases = {
      {"heal at 80", 80, [](HeroPlayerScript& h) { h.Heal(); }, &HeroPlayerScript::Health, 100},
      {"heal at 30", 30, [](HeroPlayerScript& h) { h.Heal(); }, &HeroPlayerScript::Health, 80},
      {"eat 30 at 90", 90, [](HeroPlayerScript& h) { h.Eat(30); }, &HeroPlayerScript::Fullness, 100},
      {"eat 30 at 50", 50, [](HeroPlayerScript& h) { h.Eat(30); }, &HeroPlayerScript::Fullness, 80},
      {"drink 30 at 90", 90, [](HeroPlayerScript& h) { h.Drink(30); }, &HeroPlayerScript::Hydration, 100},
  };
  for (const Case& c : cases) {
    hero->*c.value = c.before;
    c.act(*hero);
    EXPECT_EQ(hero->*c.value, c.after) << c.name;
  }
}

TEST_F(HeroPlayerScriptTest, DamageShakesTheCameraAndDeathStopsThePlayer) {
  hero->GetDamage(30);
  EXPECT_EQ(hero->Health, 70);
  EXPECT_EQ(look->fCamShakeImpulse, 0.2f);
  EXPECT_TRUE(movement->Enabled());

  hero->GetDamage(150);
  EXPECT_EQ(hero->Health, 0) << "never below 0";
  EXPECT_FALSE(movement->Enabled());
  EXPECT_FALSE(controller->Enabled());
  EXPECT_FALSE(hands->Object().ActiveSelf());
}

TEST_F(HeroPlayerScriptTest, StaminaComesBackOneAtATimeOnlyWhileAliveAndNotRunning) {
  struct Case {
    const char* name;
    float stamina, health;
    bool shift;
    float after;
  };
  const std::vector<Case> cases = {
      {"resting", 10, 100, false, 11},
      {"shift held", 10, 100, true, 10},
      {"already full", 1000, 100, false, 1000},
      {"dead", 10, 0, false, 10},
  };
  for (const Case& c : cases) {
    engine::Input::Reset();
    if (c.shift) Hold(Key::LeftShift);
    hero->Stamina = c.stamina;
    hero->Health = c.health;
    hero->IncreaseStamina();
    EXPECT_EQ(hero->Stamina, c.after) << c.name;
  }
}

TEST_F(HeroPlayerScriptTest, HungerAndThirstTickAndAnEmptyBarKills) {
  manager->HungrinessActive = manager->ThirstActive = true;
  manager->HungerSpeed = 1;
  manager->ThirstSpeed = 2;
  hero->CheckHungrinessAndThirst();
  EXPECT_EQ(hero->Fullness, 99);
  EXPECT_EQ(hero->Hydration, 98);
  EXPECT_EQ(hero->Health, 100);

  hero->Hydration = 1.5f;
  hero->Health = 50.5f;
  hero->CheckHungrinessAndThirst();
  EXPECT_EQ(hero->Hydration, 0) << "not below 0";
  EXPECT_EQ(hero->Health, 0);
  EXPECT_FALSE(movement->Enabled());
}

TEST_F(HeroPlayerScriptTest, SwitchingThePlayerOffAndOn) {
  body.GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
  hero->DeactivatePlayer();
  EXPECT_FALSE(movement->Enabled());
  EXPECT_FALSE(controller->Enabled());
  hero->ActivatePlayerInputs();
  EXPECT_TRUE(movement->Enabled());
  EXPECT_NEAR(body.GetTransform().EulerAngles().y, 90, 1e-3f) << "rotation untouched";
  hero->DeactivatePlayer();
  hero->ActivatePlayer();
  EXPECT_TRUE(controller->Enabled());
  EXPECT_EQ(body.GetTransform().Rotation(), engine::Quaternion::Identity());

  hero->ChangeTag(true);
  EXPECT_EQ(body.Tag(), "Untagged");
  hero->ChangeTag(false);
  EXPECT_EQ(body.Tag(), "Player");
}

TEST_F(HeroPlayerScriptTest, LettingGoOfABoxTurnsTheBodyCollidersOffForAFifthOfASecond) {
  hero->RemovingBox();
  EXPECT_FALSE(capsule->Enabled());
  EXPECT_FALSE(controller->Enabled());
  Frames(11);
  EXPECT_FALSE(capsule->Enabled());
  Frames(2);
  EXPECT_TRUE(capsule->Enabled());
  EXPECT_TRUE(controller->Enabled());
}

TEST_F(HeroPlayerScriptTest, StartTakesTheTotalsFromTheStartingValues) {
  engine::SceneObject& other = world.CreateObject("Other");
  world.BeginCreationBatch();
  auto* fresh = other.AddComponent<HeroPlayerScript>();
  fresh->Health = 60;
  fresh->Stamina = 300;
  world.EndCreationBatch();
  engine::Time::SetScale(0);
  Frame();
  EXPECT_EQ(fresh->TotalHealth, 60);
  EXPECT_EQ(fresh->TotalStamina, 300);
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(HeroPlayerScript::Instance.Get(), fresh) << "the last one created";
}
