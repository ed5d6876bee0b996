// A water surface flows: its texture slides sideways at its speed, in game time.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "game/equipment/WaterScript.h"
#include "tests/game/GameFixture.h"

namespace {

// Runs the water component beside a mesh renderer and reads the offset back from the material,
// first with the clock running and then with it stopped.
class WaterScriptTest : public GameFixture {};

}  // namespace

TEST_F(WaterScriptTest, TheTextureSlidesAtItsSpeedAndStandsStillWithTheClock) {
  engine::SceneObject& pond = world.CreateObject("Pond");
  engine::MeshRenderer* surface = pond.AddComponent<engine::MeshRenderer>();
  WaterScript* water = pond.AddComponent<WaterScript>();
  water->speed = 0.5f;
  Seconds(2);
  // 0.5 a second for 2 seconds makes 1.0, which is not wrapped back to 0.
  EXPECT_NEAR(surface->Material().textureOffset.x, 1.0f, 0.02f);
  EXPECT_EQ(surface->Material().textureOffset.y, 0);
  engine::Time::SetScale(0);
  Seconds(1);
  EXPECT_NEAR(surface->Material().textureOffset.x, 1.0f, 0.02f) << "paused";
  // The time scale is global, so it is put back for whatever runs next.
  engine::Time::SetScale(1);
}
