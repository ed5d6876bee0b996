/*
 * Drags pieces of clothing over a floor and checks lifting, following the pointer, snapping into
 * the bin and removal by the house. Build sets up camera, bin, house and one piece, after which a
 * test either calls TryStartDrag, Drag and EndDrag itself or feeds touches and mouse events
 * through the frame loop. A drag ends in one of two ways: released, the piece goes back down to
 * its starting height; close enough to the bin, it leaves the drag and glides in by itself. Input
 * is static, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "game/minihouse/Draggable3DObject.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/minihouse/PointerFeeder.h"

namespace {

using engine::Vector2;
using engine::Vector3;

constexpr float FLOOR_HEIGHT = 0.1f;  // the pieces' own height as they lie

// A camera looking straight down on a floor with the bin at the origin, so that a
// screen point stands over the same floor point at every height.
class DraggableTest : public GameFixture {
 protected:
  DraggableTest() {
    engine::Input::Reset();
    world.AddSystem(&input);
    world.AddSystem(&feeder);
  }
  ~DraggableTest() override { engine::Input::Reset(); }

  void Build(Vector3 piecePosition, bool withBin = true) {
    world.BeginCreationBatch();
    engine::SceneObject& view = world.CreateObject("Camera");
    view.SetTag("MainCamera");
    view.GetTransform().SetPosition({0, 20, 0});
    view.GetTransform().SetEulerAngles({90, 0, 0});
    camera = view.AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 10;
    // The bin is made before the piece and found by its tag. It gets no position, so distances to
    // it are measured from the origin.
    if (withBin) {
      engine::SceneObject& bin = world.CreateObject("Bin");
      bin.SetTag("TrashBin");
    }
    house = world.CreateObject("House").AddComponent<MiniHouseGameManager>();
    piece = Piece("Shirt", piecePosition);
    world.EndCreationBatch();
    Frames(1);
  }

  Draggable3DObject* Piece(const char* name, Vector3 position) {
    engine::SceneObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(position);
    // Half of the 0.2 height is 0.1, so a piece placed at FLOOR_HEIGHT rests with its underside on
    // y = 0.
    object.AddComponent<engine::BoxCollider>()->size = {1, 0.2f, 1};
    auto* draggable = object.AddComponent<Draggable3DObject>();
    draggable->arrow = &world.CreateObject(std::string(name) + "Arrow");
    return draggable;
  }

  // The parameter hides the fixture's world member inside this helper.
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 point = camera->WorldToScreenPoint(world);
    return {point.x, point.y};
  }
  Vector3 Position() const { return piece->GetTransform().Position(); }

  void Touch(int finger, engine::TouchPhase phase, Vector2 at) {
    // Queues one event and runs one frame, so the phases of a touch reach the piece in separate
    // frames.
    feeder.pending.push_back([=] { engine::Input::FeedTouch(finger, phase, at); });
    Frames(1);
  }

  engine::InputSystem input;
  PointerFeeder feeder;
  engine::Camera* camera = nullptr;
  MiniHouseGameManager* house = nullptr;
  Draggable3DObject* piece = nullptr;
};

struct SnapCase {
  float distance;
  bool snaps;
};

class DraggableSnapTest : public DraggableTest, public testing::WithParamInterface<SnapCase> {};

TEST_P(DraggableSnapTest, TheFirstMoveSnapsOnlyStrictlyInsideTheSnapDistance) {
  const Vector3 start{GetParam().distance, FLOOR_HEIGHT, 0};
  Build(start);
  piece->TryStartDrag(ScreenOf(start));
  ASSERT_TRUE(piece->isDragging);
  // Starting the drag already raises the piece. The snap is only judged by the move that follows.
  EXPECT_NEAR(Position().y, FLOOR_HEIGHT + piece->liftAmount, 1e-4);
  piece->Drag(ScreenOf(start));
  EXPECT_EQ(piece->isSnapping, GetParam().snaps);
  EXPECT_EQ(piece->isDragging, !GetParam().snaps);
}

// 2.5 is the edge itself and must not snap, so the comparison has to be a strict one.
INSTANTIATE_TEST_SUITE_P(Distances, DraggableSnapTest,
                         testing::Values(SnapCase{2.4f, true}, SnapCase{2.5f, false}, SnapCase{3, false}));

TEST_F(DraggableTest, ASnappedPieceGlidesIntoTheBinPausesAndIsRemovedByTheHouse) {
  Build({4, FLOOR_HEIGHT, 0});
  piece->TryStartDrag(ScreenOf({4, FLOOR_HEIGHT, 0}));
  // x = 2 is inside the snap distance of 2.5, so this move hands the piece over from the finger to
  // the glide.
  piece->Drag(ScreenOf({2, FLOOR_HEIGHT, 0}));
  ASSERT_TRUE(piece->isSnapping);
  // The glide keeps the lifted height and does not sink to the floor.
  const Vector3 binPoint{0, FLOOR_HEIGHT + piece->liftAmount, 0};
  Seconds(0.1);
  EXPECT_GT(Position().x, 0.5f) << "half way, not there yet";
  EXPECT_LT(Position().x, 3.9f);
  Seconds(0.15);  // 0.25 s: in the bin, pausing
  EXPECT_LT(Vector3::Distance(Position(), binPoint), 1e-4f);
  // Reaching the bin is not yet removal: the house counts the piece only after the pause.
  EXPECT_EQ(house->removedItemCount, 0);
  Seconds(0.1);  // 0.35 s
  EXPECT_EQ(house->removedItemCount, 1);
  // The piece no longer exists from here on, so neither the pointer nor Position() may be used
  // after this.
  EXPECT_EQ(world.Find("Shirt"), nullptr);
}

TEST_F(DraggableTest, ReleasedAwayFromTheBinItLiesAtItsStartingHeightWhereTheFingerLeftIt) {
  Build({5, FLOOR_HEIGHT, 5});
  piece->TryStartDrag(ScreenOf({5, FLOOR_HEIGHT, 5}));
  piece->Drag(ScreenOf({6, FLOOR_HEIGHT, -4}));
  piece->EndDrag();
  EXPECT_FALSE(piece->isDragging);
  EXPECT_NEAR(Position().x, 6, 1e-3);
  // Only the height goes back to the start; x and z stay where the last move put them.
  EXPECT_NEAR(Position().y, FLOOR_HEIGHT, 1e-5);
  EXPECT_NEAR(Position().z, -4, 1e-3);
}

TEST_F(DraggableTest, ADragAreaKeepsThePieceOnItsFloorAndNoneMeansAnywhere) {
  Build({5, FLOOR_HEIGHT, 5});
  piece->TryStartDrag(ScreenOf({5, FLOOR_HEIGHT, 5}));
  piece->Drag(ScreenOf({9, FLOOR_HEIGHT, -8}));
  EXPECT_NEAR(Position().x, 9, 1e-3) << "unbounded";
  // Up to here the area is left at its defaults, which set no limit. With these corners the same
  // move is held on each axis by itself: 9 becomes 6 and -8 becomes -4.
  piece->dragAreaMin = {-6, 0, -4};
  piece->dragAreaMax = {6, 0, 4};
  piece->Drag(ScreenOf({9, FLOOR_HEIGHT, -8}));
  EXPECT_NEAR(Position().x, 6, 1e-3);
  EXPECT_NEAR(Position().z, -4, 1e-3);
  piece->Drag(ScreenOf({3, FLOOR_HEIGHT, 2}));
  EXPECT_NEAR(Position().x, 3, 1e-3) << "inside the area the finger leads";
  EXPECT_NEAR(Position().z, 2, 1e-3);
}

TEST_F(DraggableTest, APressBesideThePieceOrARayAlongTheFloorMovesNothing) {
  Build({5, FLOOR_HEIGHT, 5});
  piece->TryStartDrag(ScreenOf({-5, FLOOR_HEIGHT, -5}));
  EXPECT_FALSE(piece->isDragging);
  EXPECT_EQ(Position(), (Vector3{5, FLOOR_HEIGHT, 5}));
  // Seen edge-on the floor plane is never met: the piece stays where it is.
  piece->TryStartDrag(ScreenOf({5, FLOOR_HEIGHT, 5}));
  ASSERT_TRUE(piece->isDragging);
  // The camera now looks level, so its rays run parallel to the floor and never give a point to
  // move to.
  camera->GetTransform().SetEulerAngles({0, 0, 0});
  const Vector3 lifted = Position();
  piece->Drag({640, 360});
  EXPECT_EQ(Position(), lifted);
}

TEST_F(DraggableTest, TheFirstFingerDragsAndTheArrowHidesMeanwhile) {
  Build({5, FLOOR_HEIGHT, 5});
  engine::SceneObject* arrow = piece->arrow.Get();
  EXPECT_TRUE(arrow->ActiveSelf());
  Touch(0, engine::TouchPhase::Began, ScreenOf({5, FLOOR_HEIGHT, 5}));
  EXPECT_TRUE(piece->isDragging);
  EXPECT_FALSE(arrow->ActiveSelf());
  Touch(0, engine::TouchPhase::Moved, ScreenOf({7, FLOOR_HEIGHT, 6}));
  EXPECT_NEAR(Position().x, 7, 1e-3);
  EXPECT_NEAR(Position().z, 6, 1e-3);
  Touch(0, engine::TouchPhase::Ended, ScreenOf({7, FLOOR_HEIGHT, 6}));
  EXPECT_FALSE(piece->isDragging);
  EXPECT_NEAR(Position().y, FLOOR_HEIGHT, 1e-5);
  // The arrow comes back when the finger lifts, so hiding it is bound to the drag and not to the
  // first touch.
  EXPECT_TRUE(arrow->ActiveSelf());
}

TEST_F(DraggableTest, ASecondFingerOnThePieceDragsNothing) {
  Build({5, FLOOR_HEIGHT, 5});
  // The first finger goes down on empty floor and stays there. The second must not take over,
  // though it lands right on the piece.
  Touch(0, engine::TouchPhase::Began, ScreenOf({-6, FLOOR_HEIGHT, -6}));
  Touch(1, engine::TouchPhase::Began, ScreenOf({5, FLOOR_HEIGHT, 5}));
  EXPECT_FALSE(piece->isDragging);
  Touch(1, engine::TouchPhase::Moved, ScreenOf({7, FLOOR_HEIGHT, 7}));
  EXPECT_EQ(Position(), (Vector3{5, FLOOR_HEIGHT, 5}));
}

TEST_F(DraggableTest, TheMouseDragsWhenNoFingerTouches) {
  Build({5, FLOOR_HEIGHT, 5});
  feeder.pending.push_back([&] {
    engine::Input::FeedMouseMove(ScreenOf({5, FLOOR_HEIGHT, 5}), {});
    engine::Input::FeedMouseButton(0, true);
  });
  Frames(1);
  EXPECT_TRUE(piece->isDragging);
  // (1, 2) is about 2.24 from the bin, just within the snap distance.
  feeder.pending.push_back([&] { engine::Input::FeedMouseMove(ScreenOf({1, FLOOR_HEIGHT, 2}), {}); });
  Frames(1);
  EXPECT_TRUE(piece->isSnapping) << "within 2.5 of the bin";
  // Long enough for glide and pause together, which take less than 0.35 s.
  Seconds(0.4);
  EXPECT_EQ(house->removedItemCount, 1);
}

TEST_F(DraggableTest, WithoutABinItWarnsOnceAndDragsWithoutEverSnapping) {
  // Capturing has to start before Build, because the warning is logged while the scene comes up.
  engine::LogCapture log;
  Build({1, FLOOR_HEIGHT, 0}, false);
  EXPECT_TRUE(log.Contains("TrashBin not found! Make sure it has the tag 'TrashBin'"));
  piece->TryStartDrag(ScreenOf({1, FLOOR_HEIGHT, 0}));
  // Dragged to the very spot where the bin would stand, the piece must simply follow.
  piece->Drag(ScreenOf({0, FLOOR_HEIGHT, 0}));
  EXPECT_FALSE(piece->isSnapping);
  EXPECT_NEAR(Position().x, 0, 1e-3);
}

}  // namespace
