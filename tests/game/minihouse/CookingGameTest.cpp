#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/minihouse/SwipeDetector.h"
#include "game/minihouse/VegetableSlicer.h"
#include "tests/game/GameFixture.h"
#include "tests/game/minihouse/PointerFeeder.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Written into the vegetable files and also used as the detector's mask; the two must agree or no
// swipe finds a vegetable.
constexpr int SLICE_LAYER = 14;
const Vector3 SPAWN{0, 1, 0};

// A vegetable of `pieces` slices in a row along x, authored for scale 100: a
// trigger box over the whole of it on the slicing layer, the slices as children.
std::string VegetableFile(const std::string& name, int pieces) {
  std::string children, paths;
  for (int i = 0; i < pieces; ++i) {
    // Centres the row on zero: three pieces sit at -0.0012, 0 and 0.0012, two at -0.0006 and
    // 0.0006. These steps still fit in the six decimals that std::to_string writes.
    const double x = (i - (pieces - 1) / 2.0) * 0.0012;
    children += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "position": [)" +
                std::to_string(x) + R"(, 0, 0], "scale": [0.001, 0.002, 0.002]})";
    // The slicer names its pieces by path from the vegetable down, such as Three/P0, in the order
    // they are to be cut.
    paths += std::string(i ? ", " : "") + "\"" + name + "/P" + std::to_string(i) + "\"";
  }
  // The box is as long as the whole row: 3 * 0.0012 = 0.0036, which is 0.36 at scale 100.
  return R"({"objects": [{"name": ")" + name + R"(", "layer": )" + std::to_string(SLICE_LAYER) +
         R"(, "components": [{"class": "BoxCollider", "fields": {"isTrigger": true, "size": [)" +
         std::to_string(pieces * 0.0012) + R"(, 0.002, 0.002]}}, {"class": "VegetableSlicer", "fields": {"pieces": [)" +
         paths + R"(]}}], "children": [)" + children + "]}]}";
}

// A board under the spawn point, a camera looking straight down at it, the
// swipe detector and the manager, over vegetable files of the test's own.
class CookingTest : public GameFixture {
 protected:
  CookingTest() {
    // The process id keeps test processes running side by side apart, and the counter does the
    // same for fixtures within one process.
    static std::atomic<int> next{0};
    root = std::filesystem::temp_directory_path() /
           ("rilo-cooking-" + std::to_string(::getpid()) + "-" + std::to_string(next++));
    std::filesystem::create_directories(root / "templates" / "Veg");
    std::ofstream(root / "templates" / "Veg" / "Three.json") << VegetableFile("Three", 3);
    std::ofstream(root / "templates" / "Veg" / "Two.json") << VegetableFile("Two", 2);
    engine::Input::Reset();
    world.AddSystem(&input);
    world.AddSystem(&feeder);
  }
  ~CookingTest() override {
    engine::Input::Reset();
    // With an error code remove_all reports a failure instead of throwing, which must not happen
    // in a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
  }

  void Build(std::vector<std::string> vegetables) {
    vegetableContent = std::make_unique<engine::ContentLibrary>(root);
    vegetableContent->Install(world);
    world.BeginCreationBatch();
    engine::SceneObject& game = world.CreateObject("CookingGame");
    engine::SceneObject& board = world.CreateObject("Board", &game);
    engine::SceneObject& slab = world.CreateObject("Slab", &board);
    slab.GetTransform().SetPosition({0, 0.8f, 0});
    slab.GetTransform().SetLocalScale({3, 0.2f, 3});
    slab.AddComponent<engine::BoxCollider>();
    engine::SceneObject& view = world.CreateObject("BoardCamera", &game);
    view.GetTransform().SetPosition({0, 3, 0});
    view.GetTransform().SetEulerAngles({90, 0, 0});
    camera = view.AddComponent<engine::Camera>();
    engine::SceneObject& spawn = world.CreateObject("Spawn", &game);
    spawn.GetTransform().SetPosition(SPAWN);
    swipes = board.AddComponent<SwipeDetector>();
    swipes->sliceLayer = engine::LayerBit(SLICE_LAYER);
    swipes->cookingCamera = camera;
    cooking = game.AddComponent<CookingGameManager>();
    for (auto& path : vegetables) cooking->vegetableTemplates.push_back({"Veg/" + path});
    cooking->spawnPoint = &spawn;
    cooking->miniGameCamera = camera;
    cooking->miniGameScene = &board;
    cooking->onGameFinished.Subscribe([this] { ++finished; });
    engine::SceneObject& hint = world.CreateObject("Hint", &game);
    cooking->swipeHint = &hint;
    cooking->leftText = world.CreateObject("Left", &hint).AddComponent<engine::Text>();
    done = &world.CreateObject("Done", &hint);
    cooking->doneLine = done;
    world.EndCreationBatch();
    Frames(1);
  }

  Vector2 ScreenOf(Vector3 point) const {
    const Vector3 screen = camera->WorldToScreenPoint(point);
    return {screen.x, screen.y};
  }
  // A swipe across the middle of the vegetable on the board.
  bool Cut() {
    // Both ends lie 0.4 from the spawn point, so the middle of the swipe, which decides the hit,
    // falls on the vegetable.
    swipes->BeginSwipe(ScreenOf(SPAWN + Vector3{-0.4f, 0, 0}));
    return swipes->EndSwipe(ScreenOf(SPAWN + Vector3{0.4f, 0, 0}));
  }
  VegetableSlicer* Slicer() const {
    // Null until the first serving and after a vegetable has been cleared with none to follow, so
    // the tests assert on the result before using it.
    engine::SceneObject* vegetable = cooking->currentVegetable.Get();
    return vegetable ? vegetable->GetComponent<VegetableSlicer>() : nullptr;
  }
  // Serves the first vegetable and lets it grow to its size.
  void ServeFirst() {
    cooking->ActivateGame();
    // One second passes before serving and about half a second in growing, so 1.6 s covers both.
    Seconds(1.6);
    ASSERT_NE(Slicer(), nullptr);
  }

  std::filesystem::path root;
  std::unique_ptr<engine::ContentLibrary> vegetableContent;
  engine::InputSystem input;
  PointerFeeder feeder;
  engine::Camera* camera = nullptr;
  SwipeDetector* swipes = nullptr;
  CookingGameManager* cooking = nullptr;
  engine::SceneObject* done = nullptr;
  int finished = 0;
};

TEST_F(CookingTest, AtRestTheBoardIsHiddenAndItsCameraOff) {
  Build({"Three"});
  EXPECT_FALSE(cooking->miniGameScene->ActiveSelf());
  EXPECT_FALSE(camera->Enabled());
}

TEST_F(CookingTest, ServingWaitsASecondThenGrowsTheVegetableTiltedOnTheSpawnPoint) {
  Build({"Three"});
  cooking->ActivateGame();
  Seconds(0.95);
  EXPECT_EQ(cooking->currentVegetable.Get(), nullptr);
  EXPECT_FALSE(camera->Enabled());
  Seconds(0.1);
  engine::SceneObject* vegetable = cooking->currentVegetable.Get();
  ASSERT_NE(vegetable, nullptr);
  EXPECT_TRUE(camera->Enabled());
  EXPECT_TRUE(cooking->miniGameScene->ActiveSelf());
  EXPECT_EQ(cooking->vegetableCount, 1);
  EXPECT_LT(Vector3::Distance(vegetable->GetTransform().Position(), SPAWN), 1e-4f);
  EXPECT_NEAR(vegetable->GetTransform().EulerAngles().x, 300, 0.01) << "-60 degrees about x";
  EXPECT_NEAR(vegetable->GetTransform().EulerAngles().y, 0, 0.01);
  // The full scale is 100. Some 0.05 s after serving it must still be under half of that.
  EXPECT_LT(vegetable->GetTransform().LocalScale().x, 50) << "growing from nothing";
  Seconds(0.5);
  EXPECT_EQ(vegetable->GetTransform().LocalScale(), (Vector3{100, 100, 100}));
}

TEST_F(CookingTest, EachHittingSwipeCutsOnePieceWhichFallsAwayUnderPhysics) {
  Build({"Three", "Two"});
  ServeFirst();
  VegetableSlicer* slicer = Slicer();
  engine::SceneObject* first = slicer->pieces[0].Get();
  // Noted before the cut, because physics moves the piece from then on.
  const Vector3 before = first->GetTransform().Position();
  ASSERT_TRUE(Cut());
  EXPECT_EQ(slicer->currentIndex, 1);
  auto* body = first->GetComponent<engine::Rigidbody>();
  // The file gives the pieces neither body nor collider, so finding them here shows that the cut
  // added them.
  ASSERT_NE(body, nullptr);
  EXPECT_NE(first->GetComponent<engine::BoxCollider>(), nullptr);
  EXPECT_TRUE(body->useGravity);
  EXPECT_EQ(body->drag, 1);
  EXPECT_EQ(body->angularDrag, 1);
  // The spin is checked as a range, 3 to 6 about x and 2 to 5 about y, not as exact values.
  EXPECT_GE(body->angularVelocity.x, 3);
  EXPECT_LE(body->angularVelocity.x, 6);
  EXPECT_GE(body->angularVelocity.y, 2);
  EXPECT_LE(body->angularVelocity.y, 5);
  EXPECT_EQ(slicer->pieces[1]->GetComponent<engine::Rigidbody>(), nullptr) << "one swipe, one piece";
  Seconds(0.2);
  const Vector3 after = first->GetTransform().Position();
  EXPECT_LT(after.y, before.y) << "pushed down";
  EXPECT_LT(after.x, before.x) << "the first piece lies on the -x end and goes that way";
}

TEST_F(CookingTest, ThreePiecesNeedThreeSwipesAndTheThirdClearsTheBoardASecondLater) {
  Build({"Three", "Two"});
  ServeFirst();
  // A Ref turns false once its object is destroyed, so it can be asked about the vegetable after
  // the board is cleared. Slicer() by then answers for the next one.
  engine::Ref<engine::SceneObject> vegetable = cooking->currentVegetable;
  EXPECT_TRUE(Cut());
  EXPECT_TRUE(Cut());
  Frames(1);
  EXPECT_FALSE(engine::Tween::IsTweening(*Slicer()->pieces[2]));
  EXPECT_TRUE(Cut());
  EXPECT_FALSE(Cut()) << "nothing left to cut";
  // Fetched while this vegetable is still the current one. The plain pointer must not be used once
  // the vegetable is cleared, about two seconds after the last cut.
  engine::SceneObject* last = Slicer()->pieces[2].Get();
  Seconds(0.95);
  EXPECT_FALSE(engine::Tween::IsTweening(*last));
  Seconds(0.1);  // 1.05 s: every piece is flying off along +x
  EXPECT_TRUE(engine::Tween::IsTweening(*last));
  EXPECT_TRUE(vegetable);
  Seconds(1);  // 2.05 s: cleared away, and the next one served
  EXPECT_FALSE(vegetable);
  ASSERT_NE(Slicer(), nullptr);
  EXPECT_EQ(Slicer()->Object().Name(), "Two");
  // Clearing a vegetable is not the end of the game while another is still to be served.
  EXPECT_EQ(finished, 0);
}

TEST_F(CookingTest, TheLastVegetableEndsTheGameOnceTwoSecondsAfterItsLastPiece) {
  Build({"Two"});
  ServeFirst();
  engine::Ref<engine::SceneObject> vegetable = cooking->currentVegetable;
  Cut();
  // Capturing starts before the final cut, so the closing message falls within it.
  engine::LogCapture log;
  Cut();
  Seconds(1.95);
  EXPECT_EQ(finished, 0);
  EXPECT_TRUE(vegetable);
  Seconds(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(vegetable);
  EXPECT_TRUE(log.Contains("Игра окончена"));
  EXPECT_FALSE(camera->Enabled());
  EXPECT_TRUE(cooking->miniGameScene->ActiveSelf()) << "the board stays shown";
  // A further wait shows that the finish is not reported a second time.
  Seconds(3);
  EXPECT_EQ(finished, 1);

  // Everything served: a new start serves the vegetables again, and the game ends only
  // when they are cut (it would otherwise pay its award for nothing).
  cooking->ActivateGame();
  Seconds(1.6);
  // The manager must start counting afresh. With the old count left standing, the game would have
  // ended by now with nothing cut.
  EXPECT_EQ(finished, 1);
  ASSERT_NE(Slicer(), nullptr);
  Cut();
  Cut();
  Seconds(2.05);
  EXPECT_EQ(finished, 2);
}

TEST_F(CookingTest, TheCountFallsWithEachCutAndTheLastCutShowsTheEnd) {
  Build({"Three", "Two"});
  EXPECT_FALSE(done->ActiveSelf());
  ServeFirst();
  const std::string& left = cooking->leftText->text;
  EXPECT_EQ(left, "Vegetable 1 of 2, pieces left: 3");
  Cut();
  Frames(1);
  EXPECT_EQ(left, "Vegetable 1 of 2, pieces left: 2");
  Cut();
  Cut();
  Frames(1);
  EXPECT_EQ(left, "Vegetable 1 of 2, pieces left: 0");
  EXPECT_FALSE(done->ActiveSelf()) << "one more vegetable to come";
  Seconds(2.6);
  EXPECT_EQ(left, "Vegetable 2 of 2, pieces left: 2");
  ASSERT_TRUE(engine::Localization::Instance().SetCurrentLanguage("ru"));
  Cut();
  Frames(1);
  EXPECT_EQ(left, "Овощ 2 из 2, осталось кусочков: 1");
  EXPECT_FALSE(done->ActiveSelf());
  Cut();
  Frames(1);
  EXPECT_TRUE(done->ActiveSelf()) << "the end shows at the last cut";
  EXPECT_EQ(finished, 0) << "before the game's own end";
  Seconds(1.9);
  EXPECT_TRUE(done->ActiveSelf());
  Seconds(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(done->ActiveSelf()) << "gone with the board's camera";
  Seconds(1);
  EXPECT_FALSE(done->ActiveSelf());

  // A new game starts without the end on screen and counts from the first vegetable.
  cooking->ActivateGame();
  Seconds(1.6);
  EXPECT_FALSE(done->ActiveSelf());
  EXPECT_EQ(left, "Овощ 1 из 2, осталось кусочков: 3");
}

TEST_F(CookingTest, WithNothingToServeTheBoardShowsAfterASecondAndTheGameEnds) {
  // With an empty list the opening wait of one second still runs, and then the game ends without a
  // vegetable.
  Build({});
  cooking->ActivateGame();
  Seconds(0.95);
  EXPECT_EQ(finished, 0);
  Seconds(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(cooking->miniGameScene->ActiveSelf());
}

TEST_F(CookingTest, ASwipeWhoseMiddleMissesTheVegetableCutsNothing) {
  Build({"Three"});
  ServeFirst();
  // It starts on the vegetable, but its middle lies off the board's vegetable.
  swipes->BeginSwipe(ScreenOf(SPAWN));
  // The swipe runs from z 0 to 1.6, so its middle is at 0.8, while the vegetable is only 0.002 *
  // 100 = 0.2 deep.
  EXPECT_FALSE(swipes->EndSwipe(ScreenOf(SPAWN + Vector3{0, 0, 1.6f})));
  EXPECT_EQ(Slicer()->currentIndex, 0);
  EXPECT_FALSE(swipes->isSwiping);
}

TEST_F(CookingTest, APressAndReleaseOfThePointerIsOneSwipe) {
  Build({"Three"});
  ServeFirst();
  // Queued events run inside the next frame. The move comes before the press, so the press happens
  // over the vegetable.
  feeder.pending.push_back([&] {
    engine::Input::FeedMouseMove(ScreenOf(SPAWN + Vector3{-0.3f, 0, 0}), {});
    engine::Input::FeedMouseButton(0, true);
  });
  Frames(1);
  EXPECT_TRUE(swipes->isSwiping);
  feeder.pending.push_back([&] { engine::Input::FeedMouseMove(ScreenOf(SPAWN + Vector3{0.3f, 0, 0}), {}); });
  Frames(3);
  EXPECT_EQ(Slicer()->currentIndex, 0) << "cut on release only";
  feeder.pending.push_back([&] { engine::Input::FeedMouseButton(0, false); });
  Frames(1);
  EXPECT_EQ(Slicer()->currentIndex, 1);
  EXPECT_FALSE(swipes->isSwiping);
}

TEST_F(CookingTest, APressOnTheHudOverTheBoardCutsNothing) {
  Build({"Three"});
  ServeFirst();
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::Canvas>();
  engine::SceneObject& menu = world.CreateObject("PauseMenu", &canvas);
  auto* area = menu.AddComponent<engine::UiRect>();
  // Anchors from 0 to 1 with no size of its own stretch the menu over the whole canvas, so the
  // press over the vegetable lands on the menu.
  area->anchorMin = {0, 0};
  area->anchorMax = {1, 1};
  area->sizeDelta = {0, 0};
  menu.AddComponent<engine::Image>();
  Frames(1);
  feeder.pending.push_back([&] {
    engine::Input::FeedMouseMove(ScreenOf(SPAWN), {});
    engine::Input::FeedMouseButton(0, true);
  });
  Frames(1);
  EXPECT_FALSE(swipes->isSwiping);
  // The release is checked too: a press that began no swipe must not turn into a cut when the
  // button goes up.
  feeder.pending.push_back([&] { engine::Input::FeedMouseButton(0, false); });
  Frames(1);
  EXPECT_EQ(Slicer()->currentIndex, 0);
}

TEST_F(CookingTest, AMissingVegetableFileIsSkippedAndTheGameStillEnds) {
  Build({"Missing", "Two"});
  cooking->ActivateGame();
  // Leaves room for a one-second wait for each of the two entries. The count below is 2 because it
  // takes in the entry whose file is missing.
  Seconds(2.1);
  ASSERT_NE(Slicer(), nullptr);
  EXPECT_EQ(Slicer()->Object().Name(), "Two");
  EXPECT_EQ(cooking->vegetableCount, 2);
}

}  // namespace
