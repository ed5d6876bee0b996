#include "engine/core/Log.h"
#include "game/daynight/BlinkEffect.h"
#include "tests/game/GameFixture.h"

using namespace engine;

TEST(BlinkPingPong, AtSpeedTwoAFullPulseTakesOneSecond) {
  struct Case {
    double time;
    float t;
  };
  for (const Case& c : {Case{0, 0}, Case{0.125, 0.25f}, Case{0.25, 0.5f}, Case{0.5, 1}, Case{0.75, 0.5f}, Case{1, 0},
                        Case{10.25, 0.5f}, Case{10.5, 1}})
    EXPECT_NEAR(BlinkEffect::PingPong(c.time, 2), c.t, 1e-5) << "at " << c.time << " s";
  EXPECT_NEAR(BlinkEffect::PingPong(1, 1), 1, 1e-5);  // speed 1: start to end in a second
  EXPECT_EQ(BlinkEffect::PingPong(123.4, 0), 0);
}

namespace {

// A blinking lamp whose renderer sits on a child, as the room's lamps are built.
class BlinkEffectTest : public GameFixture {
 protected:
  BlinkEffectTest() {
    world.BeginCreationBatch();
    SceneObject& lamp = world.CreateObject("Lamp");
    renderer = world.CreateObject("Bulb", &lamp).AddComponent<MeshRenderer>();
    blink = lamp.AddComponent<BlinkEffect>();
    blink->startColor = Color{1, 0, 0, 1};
    blink->endColor = Color{0, 0, 1, 1};
    blink->speed = 2;
    world.EndCreationBatch();
  }

  Color Emission() const { return renderer->Material().emissionColor; }

  MeshRenderer* renderer = nullptr;
  BlinkEffect* blink = nullptr;
};

}  // namespace

TEST_F(BlinkEffectTest, FindsTheChildRendererAndPulsesItsEmission) {
  EXPECT_EQ(blink->ren.Get(), renderer);
  EXPECT_TRUE(renderer->Material().IsKeywordEnabled(Material::EMISSION_KEYWORD));
  ASSERT_EQ(Time::GameTime(), 0);
  Frames(15);  // 0.25 s: half-way
  EXPECT_NEAR(Emission().r, 0.5f, 1e-4);
  EXPECT_NEAR(Emission().b, 0.5f, 1e-4);
  Frames(15);  // 0.5 s: the end colour
  EXPECT_NEAR(Emission().r, 0, 1e-4);
  EXPECT_NEAR(Emission().b, 1, 1e-4);
  Frames(22);  // 0.8667 s: half-way down from the end
  EXPECT_NEAR(Emission().r, 0.7333f, 1e-3);
  Frames(8);  // one second: a full pulse done
  EXPECT_NEAR(Emission().r, 1, 1e-4);
}

TEST_F(BlinkEffectTest, DisableRestsAtTheStartColourThenSwitchesOff) {
  Seconds(0.3);
  blink->Disable();
  Frames(1);
  EXPECT_EQ(Emission(), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(blink->Enabled());
  Seconds(0.5);
  EXPECT_FALSE(blink->Enabled());
  blink->speed = 2;  // switched off: the colour stays as it was
  Seconds(0.2);
  EXPECT_EQ(Emission(), (Color{1, 0, 0, 1}));
}

TEST_F(BlinkEffectTest, WithoutARendererItIsLoggedAndDoesNothing) {
  LogCapture log;
  world.BeginCreationBatch();
  BlinkEffect* bare = world.CreateObject("Bare").AddComponent<BlinkEffect>();
  world.EndCreationBatch();
  Frames(2);
  EXPECT_TRUE(log.Contains("no renderer"));
  EXPECT_EQ(bare->ren.Get(), nullptr);
}
