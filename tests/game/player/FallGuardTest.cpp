/*
 * Moves a player body below the floor or past its edge and checks where a FallGuard lets it end
 * up. The shared fixture supplies the world, floor and movement; the test class adds the guard,
 * and the tests then reposition the body and step frames. A second object with a negative fall
 * distance covers the guard's own check of its settings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "game/player/FallGuard.h"

using engine::Vector3;
using player_test::PlayerFixture;

namespace {

class FallGuardTest : public PlayerFixture {
 protected:
  FallGuardTest() {
    body.GetTransform().SetPosition(START);
    guard = body.AddComponent<FallGuard>();
    // A lowest floor of -1 and a fall distance of 20 put the limit at y = -21, which the cases at
    // -20.9 and -21.1 straddle.
    guard->LowestFloor = -1;
    Frame();
  }
  static constexpr Vector3 START{1, 0.1f, 2};
  FallGuard* guard = nullptr;
};

}  // namespace

TEST_F(FallGuardTest, ABodyMoreThanTwentyMetresBelowTheLowestFloorIsPutBackAtItsStart) {
  struct Case {
    float height;
    bool putBack;
  };
  for (const Case& c : std::vector<Case>{{-20.9f, false}, {-21.1f, true}, {-500, true}}) {
    SCOPED_TRACE(c.height);
    body.GetTransform().SetPosition({7, c.height, -3});
    Frame();
    const Vector3 at = body.GetTransform().Position();
    if (c.putBack) {
      EXPECT_NEAR(at.x, START.x, 1e-3f);
      EXPECT_NEAR(at.z, START.z, 1e-3f);
      EXPECT_NEAR(at.y, START.y, 0.3f) << "the body may have settled on the floor";
    } else {
      EXPECT_NEAR(at.x, 7, 0.05f);
      EXPECT_LT(at.y, -20.5f);
    }
  }
  // Off the edge of the floor the body falls until the guard puts it back, fast by then,
  // and it lands on the floor at the start instead of falling through it.
  body.GetTransform().SetPosition({25, 0.1f, 25});
  // The floor ends at 20, so 25 is past it. At 15 units/s² a drop of 21 takes about 1.7 s, which
  // leaves time to land within these 3 s.
  Frames(180);
  const Vector3 at = body.GetTransform().Position();
  EXPECT_NEAR(at.x, START.x, 1e-3f);
  EXPECT_NEAR(at.z, START.z, 1e-3f);
  EXPECT_NEAR(at.y, 0, 0.15f);
  EXPECT_TRUE(movement->Grounded);
}

TEST_F(FallGuardTest, AFallDistanceThatIsNotAboveZeroIsNamedAndReplaced) {
  engine::SceneObject& other = world.CreateObject("Crate");
  FallGuard* broken = other.AddComponent<FallGuard>();
  broken->FallDistance = -5;
  engine::LogCapture log;
  Frame();
  EXPECT_TRUE(log.Contains("FallGuard on 'Crate': FallDistance -5"));
  EXPECT_EQ(broken->FallDistance, 20);
}
