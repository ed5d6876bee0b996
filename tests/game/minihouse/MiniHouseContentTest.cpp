// The mini house as content builds it: five pieces of clothing that can each be
// seen, grabbed and brought to the one bin; vegetables a swipe on the board can
// cut; and every line the house speaks written in both languages.
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/minihouse/Draggable3DObject.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "game/minihouse/SwipeDetector.h"
#include "game/minihouse/VegetableSlicer.h"
#include "game/tasks/TaskManager.h"
#include "tests/game/GameFixture.h"

namespace {

// Loads the real house scene for every test, so these tests check the authored content together
// with the code. A failed ASSERT in SetUp keeps the test body from running, so the tests can use
// house without checking it for null.
class MiniHouseContent : public GameFixture {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.Scenes().LoadNow(3));
    Frames(1);
    house = MiniHouseGameManager::Instance.Get();
    ASSERT_NE(house, nullptr);
  }
  MiniHouseGameManager* house = nullptr;
};

}  // namespace

TEST_F(MiniHouseContent, FiveClothesLieInSightBeyondTheBinsReachAndEachCanBeGrabbed) {
  const std::vector<Draggable3DObject*> clothes = world.FindAll<Draggable3DObject>();
  ASSERT_EQ(clothes.size(), static_cast<std::size_t>(MiniHouseGameManager::MINI_HOUSE_CLOTHES_COUNT));
  ASSERT_EQ(house->clothes.size(), clothes.size());
  // With exactly one object carrying the tag, the lookup on the next line cannot be ambiguous.
  ASSERT_EQ(world.FindAllWithTag(Draggable3DObject::TRASH_BIN_TAG).size(), 1u);
  const engine::Vector3 bin = world.FindWithTag(Draggable3DObject::TRASH_BIN_TAG)->GetTransform().Position();
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  for (Draggable3DObject* piece : clothes) {
    const engine::Vector3 at = piece->GetTransform().Position();
    // Measured flat on the floor, without the heights. The margin of 0.5 on top of the snap
    // distance means that a piece snapping at 2.5 must lie more than 3 from the bin.
    EXPECT_GT(engine::Vector3::Distance({at.x, 0, at.z}, {bin.x, 0, bin.z}), piece->snapDistance + 0.5f)
        << piece->Name() << " would fall in at the first touch";
    EXPECT_EQ(piece->trashBin.Get(), world.FindWithTag(Draggable3DObject::TRASH_BIN_TAG));
    // Kept on the floor, and the bin within reach of that floor.
    EXPECT_LT(piece->dragAreaMin.x, bin.x) << piece->Name();
    // Together the four comparisons put the bin strictly inside the area. A piece is held to that
    // area, so a bin outside it might never be reached.
    EXPECT_GT(piece->dragAreaMax.x, bin.x) << piece->Name();
    EXPECT_LT(piece->dragAreaMin.z, bin.z) << piece->Name();
    EXPECT_GT(piece->dragAreaMax.z, bin.z) << piece->Name();
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    // A point behind the camera has no meaningful place on the screen, so the test stops here
    // before using x and y.
    ASSERT_GT(screen.z, 0) << piece->Name();
    EXPECT_TRUE(screen.x > 0 && screen.x < engine::Screen::Width() && screen.y > 0 &&
                screen.y < engine::Screen::Height())
        << piece->Name() << " is off the screen";
    // The ray goes through the UI alone. Null means that no HUD element would catch the press
    // before the piece does.
    EXPECT_EQ(engine::EventSystem::Raycast(world, {screen.x, screen.y}), nullptr)
        << piece->Name() << " is under the HUD";
    // The press goes to the piece's own projected position, so the drag starts only if nothing in
    // front takes the hit.
    piece->TryStartDrag({screen.x, screen.y});
    EXPECT_TRUE(piece->isDragging) << piece->Name() << " is hidden behind something";
    // Ends the drag before the next piece is tried, so that no two are held at once.
    piece->EndDrag();
  }
}

TEST_F(MiniHouseContent, TheSlicingGamesWorktopIsOutOfTheHousesView) {
  engine::Camera* camera = engine::Camera::Main();
  ASSERT_NE(camera, nullptr);
  CookingGameManager* cooking = house->cookingGameManager.Get();
  ASSERT_NE(cooking, nullptr);
  std::vector<engine::Transform*> parts{&cooking->GetTransform()};
  // The list grows while it is walked, which gathers the whole tree below the cooking game. It
  // goes by index because push_back may move the elements and would break an iterator.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (engine::Transform* child : parts[i]->Children()) parts.push_back(child);
  for (engine::Transform* part : parts) {
    const engine::Vector3 screen = camera->WorldToScreenPoint(part->Position());
    // Each part is judged by its position alone. A point exactly on the screen's edge counts as
    // seen, and one beyond the far plane does not.
    const bool seen = screen.z > 0 && screen.z < camera->farClipPlane && screen.x >= 0 &&
                      screen.x <= engine::Screen::Width() && screen.y >= 0 && screen.y <= engine::Screen::Height();
    EXPECT_FALSE(seen) << part->Path() << " shows under the house";
  }
}

TEST_F(MiniHouseContent, EveryVegetableIsCutPieceByPieceBySwipesOverTheMiddleOfTheBoard) {
  CookingGameManager* cooking = house->cookingGameManager.Get();
  ASSERT_NE(cooking, nullptr);
  ASSERT_FALSE(cooking->vegetableTemplates.empty());
  int finished = 0;
  cooking->onGameFinished.Subscribe([&] { ++finished; });
  cooking->ActivateGame();
  Seconds(1.6);
  auto* swipes = cooking->miniGameScene->GetComponent<SwipeDetector>();
  ASSERT_NE(swipes, nullptr);
  engine::Text* count = cooking->leftText.Get();
  ASSERT_NE(count, nullptr);
  EXPECT_TRUE(count->Object().ActiveInHierarchy());
  engine::SceneObject* done = cooking->doneLine.Get();
  ASSERT_NE(done, nullptr);
  const engine::Vector3 middle =
      cooking->miniGameCamera->WorldToScreenPoint(cooking->spawnPoint->GetTransform().Position());
  const engine::Vector2 left{middle.x - 60, middle.y}, right{middle.x + 60, middle.y};
  for (const engine::TemplateRef& served : cooking->vegetableTemplates) {
    engine::SceneObject* vegetable = cooking->currentVegetable.Get();
    ASSERT_NE(vegetable, nullptr) << served.path;
    auto* slicer = vegetable->GetComponent<VegetableSlicer>();
    ASSERT_NE(slicer, nullptr) << served.path;
    ASSERT_GE(slicer->pieces.size(), 2u) << served.path;
    for (std::size_t cut = 0; cut < slicer->pieces.size(); ++cut) {
      EXPECT_NE(count->text.find("pieces left: " + std::to_string(slicer->pieces.size() - cut)), std::string::npos)
          << count->text;
      EXPECT_FALSE(done->ActiveInHierarchy());
      swipes->BeginSwipe(left);
      EXPECT_TRUE(swipes->EndSwipe(right)) << served.path << ", cut " << cut + 1;
      Frames(3);
    }
    EXPECT_TRUE(slicer->IsFinished()) << served.path;
    EXPECT_NE(count->text.find("pieces left: 0"), std::string::npos) << count->text;
    if (&served == &cooking->vegetableTemplates.back()) {
      EXPECT_TRUE(done->ActiveInHierarchy()) << "the last cut shows the end";
      auto* line = done->GetComponentInChildren<engine::Text>();
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->text, "Done! Everything is cut.");
    }
    Seconds(2.6);
  }
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(done->ActiveInHierarchy());
}

TEST_F(MiniHouseContent, EveryLineAndTaskOfTheHouseIsWrittenInBothLanguages) {
  // Spoken lines need both a text and a voice clip in each language; lines that are only shown
  // need the text.
  std::vector<std::string> spoken, shown;
  for (const auto* lines : {&house->startRiloSpeech, &house->clothesHelpPassedSpeechInfo,
                            &house->buyProductsPassedSpeechInfo, &house->cookingPassedSpeechInfo}) {
    EXPECT_FALSE(lines->empty());
    for (const SpeechInfo& line : *lines) {
      spoken.push_back(line.SpeechText);
      EXPECT_GT(line.duration, 0) << line.SpeechText;
    }
  }
  ASSERT_NE(TaskManager::Instance.Get(), nullptr);
  for (int id : {10, 11, 12}) {
    TaskItem* task = TaskManager::Instance->GetTaskById(id);
    ASSERT_NE(task, nullptr) << id;
    // A task that named a follower would hand it out by itself, beside the house's own order.
    EXPECT_EQ(task->NextTaskIDToAssign, 0) << "the house assigns its tasks itself";
    // The description goes with the shown lines and the start speech with the spoken ones, so only
    // the speech is asked for a voice clip.
    shown.push_back(task->Description);
    spoken.push_back(task->StartSpeech.SpeechText);
  }
  engine::Localization& localization = engine::Localization::Instance();
  for (const char* language : {"en", "ru"}) {
    // The text and voice lookups answer for the current language, so it has to be switched before
    // the phrases are checked.
    ASSERT_TRUE(localization.SetCurrentLanguage(language));
    for (const std::string& phrase : spoken) {
      EXPECT_TRUE(localization.HasText(phrase)) << phrase << " in " << language;
      EXPECT_FALSE(localization.VoiceClip(phrase).empty()) << phrase << " has no voice in " << language;
    }
    for (const std::string& phrase : shown) EXPECT_TRUE(localization.HasText(phrase)) << phrase << " in " << language;
  }
}
