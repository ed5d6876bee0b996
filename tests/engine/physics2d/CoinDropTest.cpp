#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Physics2DFixture.h"

using namespace engine;
using physics2d_test::Physics2DFixture;

namespace {

// The coin remembers the first slot whose trigger it enters, by the slot's tag.
class SlotCatcher : public Component, public TriggerListener2D {
 public:
  std::string slot;
  int entries = 0;
  void OnTriggerEnter2D(Collider2D& other) override {
    ++entries;
    if (slot.empty()) slot = other.Object().Tag();
  }
};

// Five slots two units wide, centred on x = -4, -2, 0, 2, 4, between thin walls 1.5
// high standing on a floor at y = 0; a trigger lies in the bottom of each slot.
class CoinDrop : public Physics2DFixture {
 protected:
  CoinDrop() {
    Box("Floor", {0, -0.25f}, {12, 0.5f});
    for (int wall = 0; wall < 6; ++wall) Box("Wall", {-5.0f + 2.0f * static_cast<float>(wall), 0.75f}, {0.2f, 1.5f});
    for (int slot = 0; slot < 5; ++slot) {
      SceneObject& bottom = Box("Slot", {-4.0f + 2.0f * static_cast<float>(slot), 0.2f}, {1.6f, 0.4f}, true);
      bottom.SetTag("Slot0" + std::to_string(slot + 1));
    }
  }

  // A kinematic coin waits at the top; switched to dynamic, it falls.
  SceneObject& Coin(float x) {
    SceneObject& coin = Ball("Coin", {x, 5}, 0.4f);
    Body(coin, RigidbodyType2D::Kinematic);
    coin.AddComponent<SlotCatcher>();
    return coin;
  }
};

}  // namespace

TEST_F(CoinDrop, TheCoinLandsInTheSlotBelowItsReleasePoint) {
  // Straight over a slot, and just either side of a wall's top, where the wall turns it aside.
  const std::vector<std::pair<float, std::string>> cases = {
      {-4.0f, "Slot01"},  {-2.0f, "Slot02"},  {0.3f, "Slot03"},  {2.0f, "Slot04"},  {4.6f, "Slot05"},
      {-3.25f, "Slot01"}, {-2.75f, "Slot02"}, {1.25f, "Slot04"}, {0.75f, "Slot03"},
  };
  for (const auto& [x, expected] : cases) {
    SCOPED_TRACE(x);
    SceneObject& coin = Coin(x);
    Frames(25);
    EXPECT_FLOAT_EQ(Position(coin).y, 5.0f) << "kinematic: it waits";
    coin.GetComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(150);
    const auto* catcher = coin.GetComponent<SlotCatcher>();
    EXPECT_EQ(catcher->slot, expected);
    EXPECT_EQ(catcher->entries, 1) << "one slot, entered once";
    EXPECT_LT(Position(coin).y, 1.5f) << "it rests in the slot, below the walls' tops";
    EXPECT_TRUE(coin.GetComponent<Rigidbody2D>()->IsSleeping());
    world.Destroy(&coin);
    Frames(1);
  }
}

TEST_F(CoinDrop, ACoinMovedAlongTheTopByItsTransformFallsFromWhereItWasLeft) {
  SceneObject& coin = Coin(-4);
  for (int step = 0; step < 8; ++step) {
    coin.GetTransform().Translate({1, 0, 0});
    Frames(1);
  }
  coin.GetComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Dynamic;
  Frames(150);
  EXPECT_EQ(coin.GetComponent<SlotCatcher>()->slot, "Slot05");
  EXPECT_NEAR(Position(coin).x, 4.0f, 0.6f);
}
