#include "game/minihouse/MiniHouseGameManager.h"

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/AudioManager.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/hud/UIShaker.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/services/ReviewController.h"
#include "game/speech/SpeechManager.h"
#include "game/tasks/TaskManager.h"

using engine::Log;

namespace {

constexpr double OPENING_DELAY = 2;  // seconds before each list of lines, as the chain has it
constexpr double CLOTHES_DONE_DELAY = 1;
constexpr double PRODUCTS_DONE_DELAY = 2;
constexpr double COOKING_DONE_DELAY = 4;

// Passes over an unset reference in silence; callers that need the object report it themselves.
void SetShown(engine::Ref<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* found = object.Get()) found->SetActive(shown);
}

}  // namespace

// StartShowSpeeches receives its next step as a string, so AssignFirstTask, AssignSecondTask,
// AssignThirdTask and FallInGame must stay registered under exactly these names. A mismatch shows
// only at run time, as an error from CallStep, and the chain stops there.
void MiniHouseGameManager::Describe(engine::ClassBuilder<MiniHouseGameManager>& c) {
  c.Field("_speechManager", &MiniHouseGameManager::_speechManager)
      .Field("startRiloSpeech", &MiniHouseGameManager::startRiloSpeech)
      .Field("clothesHelpPassedSpeechInfo", &MiniHouseGameManager::clothesHelpPassedSpeechInfo)
      .Field("buyProductsPassedSpeechInfo", &MiniHouseGameManager::buyProductsPassedSpeechInfo)
      .Field("cookingPassedSpeechInfo", &MiniHouseGameManager::cookingPassedSpeechInfo)
      .Field("riloObject", &MiniHouseGameManager::riloObject)
      .Field("riloProductsPosition", &MiniHouseGameManager::riloProductsPosition)
      .Field("clothes", &MiniHouseGameManager::clothes)
      .Field("shopPanel", &MiniHouseGameManager::shopPanel)
      .Field("foodBasket", &MiniHouseGameManager::foodBasket)
      .Field("uiShopButton", &MiniHouseGameManager::uiShopButton)
      .Field("cookingGameManager", &MiniHouseGameManager::cookingGameManager)
      .Field("trashBinRemoveParticle", &MiniHouseGameManager::trashBinRemoveParticle)
      .State("removedItemCount", &MiniHouseGameManager::removedItemCount)
      .Method("RemoveTrashItem", &MiniHouseGameManager::RemoveTrashItem)
      .Method("BuySoupProducts", &MiniHouseGameManager::BuySoupProducts)
      .Method("AssignFirstTask", &MiniHouseGameManager::AssignFirstTask)
      .Method("AssignSecondTask", &MiniHouseGameManager::AssignSecondTask)
      .Method("AssignThirdTask", &MiniHouseGameManager::AssignThirdTask)
      .Method("FinishCookingGame", &MiniHouseGameManager::FinishCookingGame)
      .Method("FallInGame", &MiniHouseGameManager::FallInGame);
}

void MiniHouseGameManager::Awake() { Instance = this; }

void MiniHouseGameManager::Start() {
  Log::Info("Start Mini House Scene");
  // Hidden before the chain is resumed, because resuming may show the basket again; the other way
  // round it would vanish.
  SetShown(shopPanel, false);
  SetShown(foodBasket, false);
  if (CookingGameManager* cooking = cookingGameManager.Get()) {
    // Subscribed before resuming, so the end of a slicing game that the resumed chain starts is
    // heard.
    cooking->onGameFinished.Subscribe(this, [this] { FinishCookingGame(); });
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': cookingGameManager is not set; the soup cannot be cooked");
  }
  if (TaskManager* tasks = Tasks("Start")) ResumeTheChain(*tasks);
  SendAnalyticsEvent("start_mini_house_scene", "MiniHouseGameManager");
}

// The chain's place is the task manager's stored state; a task assigned but not done
// is taken up again from its beginning.
void MiniHouseGameManager::ResumeTheChain(TaskManager& tasks) {
  if (tasks.IsTaskDone(Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID)) {
    for (auto& piece : clothes) SetShown(piece, false);
  } else {
    Log::Info("Start Rilo Speeches");
    StartRoutine(StartShowSpeeches(startRiloSpeech, OPENING_DELAY, "AssignFirstTask"));
  }
  const int buy = Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID;
  // The shop button belongs to the stretch between assigning the purchase and completing it, so a
  // visit that begins there has to bring it back.
  if (tasks.IsTaskAssign(buy) && !tasks.IsTaskDone(buy)) {
    if (UIShaker* button = uiShopButton.Get()) button->ShowAndShake();
  }
  if (tasks.IsTaskDone(buy)) SetShown(foodBasket, true);
  const int cook = Constants::TASK_MINI_HOUSE_COOKING;
  if (tasks.IsTaskAssign(cook) && !tasks.IsTaskDone(cook)) {
    SetShown(foodBasket, true);
    MoveRiloToTheProducts();
    // The task is already assigned, yet AssignThirdTask is still the step to call, because it also
    // starts the slicing game.
    StartRoutine(StartShowSpeeches(buyProductsPassedSpeechInfo, PRODUCTS_DONE_DELAY, "AssignThirdTask"));
  }
  ResumeBetweenSteps(tasks);
}

// A visit that ended during Rilo's lines after a task, before the next was assigned,
// would find nothing left to do: her lines play again and the chain goes on from there.
void MiniHouseGameManager::ResumeBetweenSteps(TaskManager& tasks) {
  // Tests both states, so the answer does not depend on whether a finished task still counts as
  // assigned. ResumeTheChain replays the cooking lines only for an assigned task and this function
  // only for an unassigned one, so they do not play twice.
  const auto pending = [&tasks](int id) { return !tasks.IsTaskAssign(id) && !tasks.IsTaskDone(id); };
  // For example, with the clothes done and the purchase neither assigned nor done, the lines after
  // the clothes play and AssignSecondTask follows. With the purchase done too, this test fails and
  // the next branch looks at the cooking.
  if (tasks.IsTaskDone(Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID) &&
      pending(Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID)) {
    StartRoutine(StartShowSpeeches(clothesHelpPassedSpeechInfo, CLOTHES_DONE_DELAY, "AssignSecondTask"));
  } else if (tasks.IsTaskDone(Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID) &&
             pending(Constants::TASK_MINI_HOUSE_COOKING)) {
    MoveRiloToTheProducts();
    StartRoutine(StartShowSpeeches(buyProductsPassedSpeechInfo, PRODUCTS_DONE_DELAY, "AssignThirdTask"));
  } else if (tasks.IsTaskDone(Constants::TASK_MINI_HOUSE_COOKING)) {
    // The cooking was finished but the visit ended before the scene change, or the player has come
    // back since; either way the closing lines lead to FallInGame again.
    MoveRiloToTheProducts();
    StartRoutine(StartShowSpeeches(cookingPassedSpeechInfo, COOKING_DONE_DELAY, "FallInGame"));
  }
}

// The list and the step name are taken by value because the routine outlives the call that starts
// it; a reference to the temporary string would dangle after the first wait. With a delay of 2 and
// lines of 3 and 4 seconds, the lines appear at 2 and 5, and the step is called NEXT_STEP_DELAY
// after 9.
engine::Routine MiniHouseGameManager::StartShowSpeeches(std::vector<SpeechInfo> speeches, float delay,
                                                        std::string afterFinishEvent) {
  Log::Info("StartShowSpeeches");
  co_await engine::WaitForSeconds{delay};
  for (const SpeechInfo& line : speeches) {
    if (SpeechManager* speech = _speechManager.Get()) {
      speech->ShowSpeech(line);
    } else {
      Log::Error("MiniHouseGameManager on '", Name(), "': _speechManager is not set; the line ", line.SpeechText,
                 " is not shown");
    }
    // Waited even when the line could not be shown, so the chain keeps its pace and still reaches
    // the next step.
    co_await engine::WaitForSeconds{line.duration};
  }
  if (afterFinishEvent.empty()) co_return;
  co_await engine::WaitForSeconds{NEXT_STEP_DELAY};
  CallStep(afterFinishEvent);
}

// Steps are called without arguments, so a method named as a next step must take none.
void MiniHouseGameManager::CallStep(const std::string& step) {
  std::string error;
  if (!engine::InvokeMethod(*this, step, {}, error))
    Log::Error("MiniHouseGameManager on '", Name(), "': the step after the lines cannot be called: ", error);
}

// Called by the piece itself at the end of its glide into the bin. A missing sound or particle
// effect is only logged, so the count goes on regardless.
void MiniHouseGameManager::RemoveTrashItem(engine::SceneObject* item) {
  if (!item) {
    Log::Error("MiniHouseGameManager on '", Name(), "': RemoveTrashItem was given no object; nothing removed");
    return;
  }
  if (AudioManager* sounds = AudioManager::Instance.Get()) {
    sounds->Play_audioClip_Whistle();
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': no AudioManager in this scene; no whistle");
  }
  if (engine::ParticleSystem* particle = trashBinRemoveParticle.Get()) {
    particle->Play();
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': trashBinRemoveParticle is not set; no effect at the bin");
  }
  ++removedItemCount;
  GetWorld().Destroy(item);
  // Equal, not at least: a sixth piece only whistles, and the task completes once a visit.
  if (removedItemCount != MINI_HOUSE_CLOTHES_COUNT) return;
  if (TaskManager* tasks = Tasks("RemoveTrashItem"))
    tasks->DoneTask(Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID, false);
  // Runs on this manager and not on the piece just destroyed, so the lines outlast it.
  StartRoutine(StartShowSpeeches(clothesHelpPassedSpeechInfo, CLOTHES_DONE_DELAY, "AssignSecondTask"));
}

void MiniHouseGameManager::BuySoupProducts() {
  SetShown(shopPanel, false);
  // The price and the task it completes in one commit.
  engine::SettingsStore::Batch purchase(engine::SettingsStore::Main());
  // The balance is not tested: the purchase always goes through and the economy floors it at 0.
  if (AdvancedGameManager* economy = AdvancedGameManager::Instance.Get()) {
    economy->Spend(MINI_HOUSE_PRODUCTS_PRICE);
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': no AdvancedGameManager in this scene; nothing paid");
  }
  if (TaskManager* tasks = Tasks("BuySoupProducts")) tasks->DoneTask(Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID, false);
  SetShown(foodBasket, true);
  if (UIShaker* button = uiShopButton.Get()) button->StopShakingAndHide();
  MoveRiloToTheProducts();
  StartRoutine(StartShowSpeeches(buyProductsPassedSpeechInfo, PRODUCTS_DONE_DELAY, "AssignThirdTask"));
}

// Starts nothing further; the chain now waits until RemoveTrashItem has counted the last piece.
void MiniHouseGameManager::AssignFirstTask() {
  Log::Info("AssignFirstTask Method");
  if (TaskManager* tasks = Tasks("AssignFirstTask")) tasks->AssignTask(Constants::TASK_MINI_HOUSE_CLOTHES_CLEAR_ID);
}

void MiniHouseGameManager::AssignSecondTask() {
  if (UIShaker* button = uiShopButton.Get()) {
    button->ShowAndShake();
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': uiShopButton is not set; the shop cannot be opened");
  }
  // Assigned even when the button is missing, so the stored place in the chain is still right on
  // the next visit.
  if (TaskManager* tasks = Tasks("AssignSecondTask")) tasks->AssignTask(Constants::TASK_MINI_HOUSE_BUY_PRODUCTS_ID);
  if (ReviewController* review = ReviewController::InstanceFor("MiniHouseGameManager.AssignSecondTask"))
    review->RateAndReview();
}

void MiniHouseGameManager::AssignThirdTask() {
  // Assigned before the game starts, so a visit that ends halfway through the slicing resumes at
  // the lines before it.
  if (TaskManager* tasks = Tasks("AssignThirdTask")) tasks->AssignTask(Constants::TASK_MINI_HOUSE_COOKING);
  if (CookingGameManager* cooking = cookingGameManager.Get()) {
    cooking->ActivateGame();
  } else {
    Log::Error("MiniHouseGameManager on '", Name(), "': cookingGameManager is not set; no slicing game");
  }
}

// Reached through the subscription made in Start, once the last vegetable is done.
void MiniHouseGameManager::FinishCookingGame() {
  if (TaskManager* tasks = Tasks("FinishCookingGame")) tasks->DoneTask(Constants::TASK_MINI_HOUSE_COOKING, false);
  if (AchievementsController* achievements =
          AchievementsController::InstanceFor("MiniHouseGameManager.FinishCookingGame"))
    achievements->UnlockSingleAchievement(AchievementsController::PlayTamagotchi);
  StartRoutine(StartShowSpeeches(cookingPassedSpeechInfo, COOKING_DONE_DELAY, "FallInGame"));
}

void MiniHouseGameManager::FallInGame() {
  // Set before the scene is loaded, since loading leaves this one. Without GameData the flag is
  // not set, but the scene still changes.
  if (GameData* data = GameData::InstanceFor("MiniHouseGameManager.FallInGame")) data->SetPlayerPassTamagochi(true);
  SendAnalyticsEvent("start_rilo_room_scene", "MiniHouseGameManager");
  GetWorld().Scenes().LoadScene(RILO_ROOM_SCENE);
}

// Moves her at once, without a walk. If either reference is unset she stays where she is and the
// caller carries on with its lines.
void MiniHouseGameManager::MoveRiloToTheProducts() {
  engine::SceneObject* rilo = riloObject.Get();
  engine::SceneObject* place = riloProductsPosition.Get();
  if (!rilo || !place) {
    Log::Error("MiniHouseGameManager on '", Name(), "': riloObject or riloProductsPosition is not set; Rilo stays");
    return;
  }
  rilo->GetTransform().SetPosition(place->GetTransform().Position());
}

// May return null, so each caller tests the result. Only the work that needs the tasks is then
// left out: BuySoupProducts, for one, still pays and plays its lines.
TaskManager* MiniHouseGameManager::Tasks(const char* step) const {
  TaskManager* tasks = TaskManager::Instance.Get();
  if (!tasks) Log::Error("MiniHouseGameManager.", step, ": no TaskManager in this scene; step skipped");
  return tasks;
}
