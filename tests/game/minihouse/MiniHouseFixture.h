// The mini house's chain on task files of its own: tasks 10, 11 and 12, a speech
// manager whose Rilo field shows each line at once, the clothes, the shop, the
// basket, a slicing game with nothing to serve, a review provider that counts
// requests, and an empty scene 4 to fall into.
#pragma once

#include <fstream>
#include <vector>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Text.h"
#include "engine/ui/Typewriter.h"
#include "engine/ui/UiRect.h"
#include "game/core/Constants.h"
#include "game/hud/UIShaker.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "game/services/IReviewProvider.h"
#include "game/services/ReviewController.h"
#include "game/speech/SpeechManager.h"
#include "tests/game/tasks/TaskFixture.h"

// Stands in for the rating prompt. It is a component, so the world can own it, and it does nothing
// but count, which lets a test tell one request from a repeated one.
class CountingReviewProvider : public engine::Component, public IReviewProvider {
 public:
  void StartInit() override {}
  void RateAndReview() override { ++requests; }
  int requests = 0;
};

class MiniHouseFixture : public TaskFixture {
 protected:
  // The tests also spell these ids out, as 10, 11 and 12 in the resume cases and inside event
  // names such as task_done_10, so a new number has to reach those literals too.
  static constexpr int CLOTHES = Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID;
  static constexpr int BUY = Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID;
  static constexpr int COOK = Constants::TASK_MINI_HOUSE_COOKING;

  MiniHouseFixture() {
    for (int id : {CLOTHES, BUY, COOK}) Task(id);
    std::filesystem::create_directories(root / "scenes");
    // Finding this object by name is how the tests tell that the room's scene has really been
    // loaded.
    std::ofstream(root / "scenes" / "RiloRoom.json") << R"({"objects": [{"name": "RiloRoomMarker"}]})";
    // The keys are the ones AfterManager puts into Rilo's lines, while the tests compare with the
    // translations, so a changed phrase has to change in both places.
    engine::Localization::Instance().LoadFromString(
        "en", R"({"phrases": {"l_open": "Hi!", "l_open2": "Help me", "l_clothes": "Thanks", "l_buy": "Soup time",
                 "l_cook": "Yum"}})",
        "minihouse-test");
  }

  // `phrase` is a localization key, not the text to show; `duration` is the number of seconds the
  // line stays.
  static SpeechInfo Rilo(const char* phrase, float duration) {
    SpeechInfo line;
    line.SpeakerName = Constants::SPEAKER_RILO;
    line.SpeechText = phrase;
    line.duration = duration;
    return line;
  }

  // The objects the house points at; `clothesCount` pieces lie about.
  void Build(int clothesCount = MiniHouseGameManager::MINI_HOUSE_CLOTHES_COUNT) {
    // Stored before the scene starts because AfterManager reads the member to decide how many
    // pieces to create.
    this->clothesCount = clothesCount;
    StartScene();
  }

  // Creates the house last, since it points at nearly everything made before it.
  void AfterManager() override {
    engine::SceneObject& review = world.CreateObject("Review");
    review.AddComponent<ReviewController>();
    reviews = review.AddComponent<CountingReviewProvider>();

    engine::SceneObject& speechPanel = world.CreateObject("SpeechPanel");
    engine::SceneObject& riloLine = world.CreateObject("RiloLine", &speechPanel);
    riloText = riloLine.AddComponent<engine::Text>();
    auto* writer = riloLine.AddComponent<engine::Typewriter>();
    // The tests look for a whole line a tenth of a second after it is due, which letter-by-letter
    // writing would spoil.
    writer->lettersPerSecond = 0;
    engine::SceneObject& speechHolder = world.CreateObject("Speech");
    // Kept inactive until the panel and both paths are filled in, so the manager does not come to
    // life with half its references.
    speechHolder.SetActive(false);
    speech = speechHolder.AddComponent<SpeechManager>();
    speech->speechPanel = &speechPanel;
    SetPath(*speech, "_speechTextRilo", "SpeechPanel/RiloLine");
    SetPath(*speech, "_typewriterRilo", "SpeechPanel/RiloLine");
    speechHolder.SetActive(true);

    rilo = &world.CreateObject("Rilo");
    productsPlace = &world.CreateObject("ProductsPlace");
    // Away from the origin, so that finding Rilo at this position after the purchase proves he was
    // moved.
    productsPlace->GetTransform().SetPosition({3, 0, -2});
    shopPanel = &world.CreateObject("ShopPanel");
    basket = &world.CreateObject("Basket");
    engine::SceneObject& button = world.CreateObject("ShopButton");
    button.AddComponent<engine::UiRect>();
    shopButton = button.AddComponent<UIShaker>();
    particle = world.CreateObject("BinEffect").AddComponent<engine::ParticleSystem>();
    engine::SceneObject& cookingObject = world.CreateObject("Cooking");
    cooking = cookingObject.AddComponent<CookingGameManager>();
    // Whether this object is active is what the tests read to see if the slicing has begun.
    cooking->miniGameScene = &world.CreateObject("Board", &cookingObject);
    cooking->miniGameCamera = world.CreateObject("BoardCamera", &cookingObject).AddComponent<engine::Camera>();

    house = world.CreateObject("MiniHouse").AddComponent<MiniHouseGameManager>();
    house->_speechManager = speech;
    // The durations shape the timeline the tests check: after the 2 s wait, these two lines run
    // from 2 to 3 and from 3 to 4.5.
    house->startRiloSpeech = {Rilo("l_open", 1), Rilo("l_open2", 1.5f)};
    house->clothesHelpPassedSpeechInfo = {Rilo("l_clothes", 2)};
    house->buyProductsPassedSpeechInfo = {Rilo("l_buy", 1)};
    house->cookingPassedSpeechInfo = {Rilo("l_cook", 3)};
    house->riloObject = rilo;
    house->riloProductsPosition = productsPlace;
    for (int i = 0; i < clothesCount; ++i) {
      // Kept in creation order, so an index here matches the number in the name. A piece handed to
      // the bin leaves the world, and its pointer must not be used afterwards.
      clothes.push_back(&world.CreateObject("Cloth" + std::to_string(i)));
      house->clothes.emplace_back(clothes.back());
    }
    house->shopPanel = shopPanel;
    house->foodBasket = basket;
    house->uiShopButton = shopButton;
    house->cookingGameManager = cooking;
    house->trashBinRemoveParticle = particle;
  }

  // Sets a field by its registered name, resolving the path against the objects in the world, so
  // the target has to exist under that path before the call.
  void SetPath(engine::Component& target, const char* field, const char* path) {
    engine::WorldReferences paths(world);
    std::string error;
    const engine::FieldInfo* info = target.Class()->FindField(field);
    // A fatal assertion leaves only this function, and the caller carries on. It also requires the
    // return type to stay void.
    ASSERT_NE(info, nullptr) << field;
    ASSERT_TRUE(info->read(target, engine::Value(path), paths, error)) << field << ": " << error;
  }

  // Marks tasks as a stored game would have them.
  void Stored(int id, bool assigned, bool done) {
    // For id 10 this writes TaskAssigned10 and Task10. Call it before Build, so that the values
    // are in place when the scene starts.
    Store().SetInt("TaskAssigned" + std::to_string(id), assigned ? 1 : 0);
    Store().SetInt("Task" + std::to_string(id), done ? 1 : 0);
  }

  // Every piece of clothing into the bin, as the bin's snap hands them over.
  void RemoveClothes(int count) {
    // Counts from the first piece on every call, so a second call in one test would hand over
    // pieces already gone. `count` must not exceed the number built.
    for (int i = 0; i < count; ++i) house->RemoveTrashItem(clothes[static_cast<std::size_t>(i)]);
    Frames(1);
  }

  std::string Said() const { return riloText->text; }

  int clothesCount = 0;
  // These pointers stay null until Build has run. The world owns what they point at.
  CountingReviewProvider* reviews = nullptr;
  engine::Text* riloText = nullptr;
  SpeechManager* speech = nullptr;
  engine::SceneObject* rilo = nullptr;
  engine::SceneObject* productsPlace = nullptr;
  engine::SceneObject* shopPanel = nullptr;
  engine::SceneObject* basket = nullptr;
  UIShaker* shopButton = nullptr;
  engine::ParticleSystem* particle = nullptr;
  CookingGameManager* cooking = nullptr;
  MiniHouseGameManager* house = nullptr;
  std::vector<engine::SceneObject*> clothes;
};
