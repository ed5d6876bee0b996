/*
 * Builds interest points in a small world with the analytics, achievements and game data services,
 * inspects them through Interact and checks what is left behind. An inspection sends an event,
 * stores a flag under the point's key and hides the marker, and in the player's room it also adds
 * to a stored count that unlocks an achievement. Points are set up inside a creation batch, so
 * their fields are filled in before the batch ends and the creation steps run. The remaining tests
 * cover the routine that speaks a point's lines and the marker's turn to the camera.
 */
#include "game/core/GameData.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/tasks/InterestPoint.h"
#include "tests/game/GameFixture.h"

namespace {

class InterestPointTest : public GameFixture {
 protected:
  InterestPointTest() {
    world.BeginCreationBatch();
    engine::SceneObject& services = world.CreateObject("Services");
    analytics = services.AddComponent<AnalyticManager>();
    achievements = services.AddComponent<AchievementsController>();
    data = services.AddComponent<GameData>();
    world.EndCreationBatch();
    Frames(1);
  }

  // Makes a point with a marker as its child and runs one frame, so the caller gets it already
  // started. A point whose key is stored as inspected comes back with its marker hidden.
  InterestPoint* Point(const std::string& name, const std::string& location, std::vector<SpeechInfo> lines = {}) {
    world.BeginCreationBatch();
    engine::SceneObject& object = world.CreateObject(name);
    engine::SceneObject& marker = world.CreateObject("Marker", &object);
    InterestPoint* point = object.AddComponent<InterestPoint>();
    point->_canvas = &marker;
    point->locationName = location;
    point->_speechInfo = std::move(lines);
    world.EndCreationBatch();
    Frames(1);
    return point;
  }

  // Counts the reports that contain the id anywhere in their text, so a report may carry more than
  // the bare id.
  int Unlocks(const std::string& id) const {
    int count = 0;
    for (const std::string& reported : achievements->ReportedAchievements())
      count += reported.find(id) != std::string::npos;
    return count;
  }

  AnalyticManager* analytics = nullptr;
  AchievementsController* achievements = nullptr;
  GameData* data = nullptr;
};

}  // namespace

TEST_F(InterestPointTest, TheFifthInspectionInThePlayersRoomUnlocksExploreHomeOnce) {
  InterestPoint* bed = Point("Bed", "player_room");
  InterestPoint* desk = Point("Desk", "player_room");
  // Bed and desk take turns, bed first, which gives two inspections each and four in all. The
  // count belongs to the room and not to the point, so the next one is the fifth.
  for (int i = 0; i < 4; ++i) (i % 2 ? desk : bed)->Interact();
  EXPECT_EQ(Unlocks(AchievementsController::ExploreHome), 0);
  bed->Interact();  // repeated inspections count too
  EXPECT_EQ(Unlocks(AchievementsController::ExploreHome), 1);
  desk->Interact();
  EXPECT_EQ(Unlocks(AchievementsController::ExploreHome), 1);
  // The count goes on after the unlock: four in the loop and two more make 6.
  EXPECT_EQ(Store().GetInt("player_room_iop_count"), 6);
}

TEST_F(InterestPointTest, APointOfAnotherRoomSendsItsEventAndLeavesTheCountAlone) {
  InterestPoint* lamp = Point("Lamp", "rilo_room");
  lamp->Interact();
  ASSERT_FALSE(analytics->SentEvents().empty());
  EXPECT_EQ(analytics->SentEvents().back(), "InterestPoint_Lamp");
  EXPECT_EQ(Store().GetInt("player_room_iop_count"), 0);
  EXPECT_EQ(Store().GetInt("InterestPoint_Lamp"), 1);
  EXPECT_FALSE(lamp->_canvas->ActiveSelf());
}

TEST_F(InterestPointTest, TwoPointsOfOneNameShareTheirStoredKeyAndAnInspectedMarkerStaysHidden) {
  Point("Fridge", "player_room")->Interact();
  // The first Fridge has stored its flag by now, so this new object must start with its marker
  // hidden although nobody has inspected it.
  InterestPoint* again = Point("Fridge", "player_room");
  EXPECT_EQ(again->_prefsKey, "InterestPoint_Fridge");
  EXPECT_FALSE(again->_canvas->ActiveSelf());
}

TEST_F(InterestPointTest, ResetOnStartForgetsTheInspection) {
  Store().SetInt("InterestPoint_Sofa", 1);
  // Built by hand instead of with Point, since _resetOnStart has to be set before the batch ends.
  // No frame is run afterwards, so the reset must have happened by the end of the batch.
  world.BeginCreationBatch();
  engine::SceneObject& object = world.CreateObject("Sofa");
  engine::SceneObject& marker = world.CreateObject("Marker", &object);
  InterestPoint* point = object.AddComponent<InterestPoint>();
  point->_canvas = &marker;
  point->_resetOnStart = true;
  world.EndCreationBatch();
  EXPECT_TRUE(marker.ActiveSelf());
  EXPECT_EQ(Store().GetInt("InterestPoint_Sofa"), 0);
}

TEST_F(InterestPointTest, ThreeLinesOfTwoSecondsKeepTheLineRoutineBusyForNineSeconds) {
  const SpeechInfo line{"Me", "line", {}, 2, 0, ""};
  InterestPoint* shelf = Point("Shelf", "player_room", {line, line, line});
  // Taken as a baseline, so that the test sees just the one routine that Interact adds.
  const std::size_t before = world.RoutineCount();
  engine::LogCapture log;  // the scene has no speech manager: each line is logged
  shelf->Interact();
  EXPECT_EQ(world.RoutineCount(), before + 1);
  // Nine seconds for three lines is 3 s a line, one more than the duration of 2. The checks at 8.9
  // and 9.1 s enclose the end.
  Seconds(8.9);
  EXPECT_EQ(world.RoutineCount(), before + 1);
  Seconds(0.2);
  EXPECT_EQ(world.RoutineCount(), before);
}

TEST_F(InterestPointTest, TheMarkerTurnsToTheCameraAboutTheVerticalOnly) {
  InterestPoint* point = Point("Poster", "player_room");
  engine::SceneObject& camera = world.CreateObject("Camera");
  // The camera stands to the side and 3 units up. A marker that looked straight at it would tilt
  // by about 31 degrees; turning about the vertical alone keeps its forward level and along x.
  camera.GetTransform().SetPosition({5, 3, 0});
  point->_camera = &camera;
  Frames(1);
  const engine::Vector3 angles = point->_canvas->GetTransform().EulerAngles();
  EXPECT_NEAR(angles.x, 0, 1e-3);
  EXPECT_NEAR(angles.z, 0, 1e-3);
  engine::Transform& marker = point->_canvas->GetTransform();
  const engine::Vector3 forward = marker.Forward();
  EXPECT_NEAR(forward.y, 0, 1e-3);
  EXPECT_GT(forward.x, 0.99f);
}
