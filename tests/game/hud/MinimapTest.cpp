/*
 * Checks the map camera's pose over the player and the limits of its zoom. Minimap sits on the
 * same object as an orthographic camera, and its buttons change that camera's size. The pose is
 * read after a frame has run, the zoom straight after the click.
 */
#include <gtest/gtest.h>

#include "game/hud/Minimap.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

class MinimapTest : public MarkerFixture {
 protected:
  MinimapTest() {
    engine::SceneObject& mapObject = world.CreateObject("MapCamera");
    mapObject.GetTransform().SetPosition({0, 12, 0});
    mapCamera = mapObject.AddComponent<engine::Camera>();
    mapCamera->orthographic = true;
    mapCamera->orthographicSize = 50;
    minimap = mapObject.AddComponent<Minimap>();
    player = &world.CreateObject("Player");
    minimap->player = player;
  }

  engine::Camera* mapCamera = nullptr;
  Minimap* minimap = nullptr;
  engine::SceneObject* player = nullptr;
};

TEST_F(MinimapTest, FollowsThePlayerLookingStraightDownWithItsHeading) {
  player->GetTransform().SetPosition({3, 1.5f, -7});
  player->GetTransform().SetEulerAngles({20, 45, 0});  // the body's pitch plays no part
  Frames(1);
  const engine::Transform& map = mapCamera->GetTransform();
  // x and z come from the player, while y stays at the map camera's own 12 and ignores the
  // player's 1.5.
  EXPECT_NEAR(map.Position().x, 3, 1e-4f);
  EXPECT_NEAR(map.Position().y, 12, 1e-4f);
  EXPECT_NEAR(map.Position().z, -7, 1e-4f);
  EXPECT_LT(engine::Quaternion::Angle(map.Rotation(), engine::Quaternion::Euler(90, 45, 0)), 0.01f);
}

TEST_F(MinimapTest, ZoomStaysWithinThirtyAndSeventy) {
  struct Case {
    float size;
    bool zoomIn;
    float after;
  };
  // A click changes the size by 5: 35 goes to 30 and 65 to 70, but 30 and 70 stay as they are.
  for (const Case c : {Case{30, true, 30}, Case{35, true, 30}, Case{65, false, 70}, Case{70, false, 70},
                       Case{50, true, 45}, Case{50, false, 55}}) {
    mapCamera->orthographicSize = c.size;
    c.zoomIn ? minimap->Click_ZoomIn() : minimap->Click_ZoomOut();
    EXPECT_FLOAT_EQ(mapCamera->orthographicSize, c.after) << c.size << (c.zoomIn ? " in" : " out");
  }
}

TEST_F(MinimapTest, WithoutPlayerTheCameraStays) {
  minimap->player = nullptr;
  Frames(2);
  EXPECT_EQ(mapCamera->GetTransform().Position(), (engine::Vector3{0, 12, 0}));
}

}  // namespace
