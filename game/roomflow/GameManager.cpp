/*
 * Switches the room between normal play, the console and the cooking game. Opening either one
 * pauses the task timer and, for the console only after the camera's move, holds the player; the
 * matching close or finish method undoes both and refreshes the HUD. Console games run inside the
 * console's stay: starting one swaps the menu for an instance kept in _initedGame, and closing it
 * brings the menu back while timer and player stay held until ClosePlayStation. Missing scene
 * links are logged and passed over, so the remaining steps still run.
 */
#include "game/roomflow/GameManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/AdvancedGameManager.h"
#include "game/core/Constants.h"
#include "game/core/GameData.h"
#include "game/hud/GameCanvas.h"
#include "game/hud/HudLinks.h"
#include "game/hud/TargetPointer.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/services/AchievementsController.h"
#include "game/services/AnalyticManager.h"
#include "game/tasks/TaskTimer.h"

namespace {

constexpr const char* START_STATE = "StartPlayStation";

// May return nullptr, so callers must test the result; step names the caller in the log. Methods
// that use the canvas twice fetch it once, which also keeps a missing one to a single log line.
GameCanvas* Canvas(const char* step) {
  GameCanvas* canvas = GameCanvas::Instance.Get();
  if (!canvas) engine::Log::Error("GameManager.", step, ": no GameCanvas in the scene; the HUD is not switched");
  return canvas;
}

// The field name is passed in because a null object cannot say which link was left unset.
void SetActive(engine::SceneObject* object, bool active, const char* field) {
  if (object)
    object->SetActive(active);
  else
    engine::Log::Error("GameManager: ", field, " is not set; skipped");
}

}  // namespace

void GameManager::Describe(engine::ClassBuilder<GameManager>& c) {
  c.Field("cookingGameManager", &GameManager::cookingGameManager)
      .Field("playStationTVBackgroundCanvas", &GameManager::playStationTVBackgroundCanvas)
      .Field("playStationGameCanvas", &GameManager::playStationGameCanvas)
      .Field("playStationStartCamera", &GameManager::playStationStartCamera)
      .Field("CointDropGameTemplate", &GameManager::CointDropGameTemplate)
      .Field("KnifeHitGameTemplate", &GameManager::KnifeHitGameTemplate)
      .Field("SlotMachineGameTemplate", &GameManager::SlotMachineGameTemplate)
      .State("_initedGame", &GameManager::_initedGame)
      .Method("StartPlayStation", &GameManager::StartPlayStation)
      .Method("ClosePlayStation", &GameManager::ClosePlayStation)
      .Method("StartCoinDropGame", &GameManager::StartCoinDropGame)
      .Method("StartKnifeHitGame", &GameManager::StartKnifeHitGame)
      .Method("StartSlotMachineGame", &GameManager::StartSlotMachineGame)
      .Method("ClosePlayStationGameStarted", &GameManager::ClosePlayStationGameStarted)
      .Method("StartCookingGame", &GameManager::StartCookingGame)
      .Method("OnCookingGameFinished", &GameManager::OnCookingGameFinished)
      .Method("CheckAllMiniGamesPassed", &GameManager::CheckAllMiniGamesPassed);
}

// The cooking game reports its end only through this event; without the subscription the award,
// the player's release and the timer's resumption would not follow.
void GameManager::Start() {
  if (CookingGameManager* cooking = cookingGameManager.Get())
    cooking->onGameFinished.Subscribe(this, [this] { OnCookingGameFinished(); });
  else
    engine::Log::Error("GameManager on '", Name(), "': cookingGameManager is not set; cooking pays nothing");
}

// The background goes up before the sequence starts and is taken down by the sequence itself, at
// its end.
void GameManager::StartPlayStation() {
  SendAnalyticsEvent("start_room_playstation", "GameManager.StartPlayStation");
  SetActive(playStationTVBackgroundCanvas.Get(), true, "playStationTVBackgroundCanvas");
  StartRoutine(ConsoleStartSequence());
  TaskTimer::Instance().PauseTimer();
}

// Timeline from its start: at 0 s the HUD is hidden and the camera animation plays, at 2.5 s the
// menu appears and the player is held, at 3 s the background and the camera go off and the HUD
// returns. A missing camera or animator changes none of these times.
engine::Routine GameManager::ConsoleStartSequence() {
  if (GameCanvas* canvas = Canvas("StartPlayStation")) canvas->Hide_GameUI();
  engine::Camera* camera = playStationStartCamera.Get();
  if (camera) {
    camera->Object().SetActive(true);
    if (auto* animator = camera->Object().GetComponent<engine::Animator>())
      animator->Play(START_STATE);
    else
      engine::Log::Error("GameManager on '", Name(), "': playStationStartCamera has no Animator; no camera move");
  } else {
    engine::Log::Error("GameManager on '", Name(), "': playStationStartCamera is not set; no camera move");
  }
  co_await engine::WaitForSeconds{CONSOLE_CAMERA_SECONDS};
  SetActive(playStationGameCanvas.Get(), true, "playStationGameCanvas");
  HoldPlayer(true);
  co_await engine::WaitForSeconds{CONSOLE_MENU_SECONDS};
  SetActive(playStationTVBackgroundCanvas.Get(), false, "playStationTVBackgroundCanvas");
  // The reference is read again instead of reusing camera, because the object may have been
  // destroyed during the two waits and the old pointer would then dangle.
  if (engine::Camera* still = playStationStartCamera.Get()) still->Object().SetActive(false);
  if (GameCanvas* canvas = Canvas("StartPlayStation")) canvas->Show_GameUI();
}

// The counterpart of StartPlayStation. It does not touch a game in _initedGame; that is the job of
// ClosePlayStationGameStarted.
void GameManager::ClosePlayStation() {
  GameCanvas* canvas = Canvas("ClosePlayStation");
  if (canvas) canvas->Show_GameUI();
  SetActive(playStationGameCanvas.Get(), false, "playStationGameCanvas");
  HoldPlayer(false);
  TaskTimer::Instance().ResumeTimer();
  if (canvas) canvas->UpdateStatus();
}

// The console's menu and the slicing board are worked with the pointer: the player stands
// and looks still meanwhile.
void GameManager::HoldPlayer(bool held) {
  hud::EnableMovement(!held);
  hud::EnableCamera(!held);
  // The task's arrow would hang over the screen; with no target it stays out of sight anyway.
  if (TargetPointer* arrow = TargetPointer::Instance.Get()) arrow->SetEnabled(!held);
  // Holding frees the pointer on every platform, but letting go locks it only off mobile, where a
  // touch player still needs it for the on-screen controls.
  if (held)
    hud::PointerFree();
  else if (!hud::IsMobile())
    hud::PointerLocked();
}

void GameManager::StartCoinDropGame() {
  StartConsoleGame("start_coin_drop_game", &GameData::SetIsCoinDropMiniGamePlayed, CointDropGameTemplate,
                   "CointDropGameTemplate");
}

void GameManager::StartKnifeHitGame() {
  StartConsoleGame("start_knife_hit_game", &GameData::SetIsKnifeMiniGamePlayed, KnifeHitGameTemplate,
                   "KnifeHitGameTemplate");
}

void GameManager::StartSlotMachineGame() {
  StartConsoleGame("start_slot_machine_game", &GameData::SetIsSlotMachineMiniGamePlayed, SlotMachineGameTemplate,
                   "SlotMachineGameTemplate");
}

// Shared path of the three console games; they differ only in the analytics event, the GameData
// setter passed as a member pointer, and the template. The game counts as played from here on, at
// its start and not at its end, even when the template turns out to be empty.
void GameManager::StartConsoleGame(const char* event, void (GameData::*markPlayed)(bool),
                                   const engine::TemplateRef& game, const char* field) {
  SendAnalyticsEvent(event, "GameManager");
  if (GameData* data = GameData::InstanceFor("GameManager")) (data->*markPlayed)(true);
  // Must follow the setter above, or the game being started would be missing from the check when
  // it is the last one needed.
  CheckAllMiniGamesPassed();
  if (GameCanvas* canvas = Canvas("StartConsoleGame")) canvas->Hide_GameUI();
  SetActive(playStationGameCanvas.Get(), false, "playStationGameCanvas");
  if (game.IsEmpty()) {
    engine::Log::Error("GameManager on '", Name(), "': ", field, " is not set; no game created");
    return;
  }
  // A game still open (a second press on the menu) goes first: one game on the screen at a time.
  if (engine::SceneObject* open = _initedGame.Get()) GetWorld().Destroy(open);
  // Kept so that the close method, or the next start, can find and destroy this instance.
  _initedGame = GetWorld().Instantiate(game);
}

// Works without an open game too: the menu is shown and the reference is cleared. The HUD stays
// hidden, since ClosePlayStation is what shows it again.
void GameManager::ClosePlayStationGameStarted() {
  SetActive(playStationGameCanvas.Get(), true, "playStationGameCanvas");
  if (engine::SceneObject* game = _initedGame.Get()) GetWorld().Destroy(game);
  _initedGame = nullptr;
}

// Energy is paid on entry and money on finishing, in OnCookingGameFinished.
void GameManager::StartCookingGame() {
  SendAnalyticsEvent("start_cooking_game_on_kitchen", "GameManager.StartCookingGame");
  if (AdvancedGameManager* economy = AdvancedGameManager::Instance.Get())
    economy->SpendEnergy(Constants::KITCHEN_COOKING_GAME_ENERGY_COST);
  else
    engine::Log::Error("GameManager.StartCookingGame: no AdvancedGameManager; no energy spent");
  if (GameCanvas* canvas = Canvas("StartCookingGame")) canvas->Hide_GameUI();
  HoldPlayer(true);
  if (CookingGameManager* cooking = cookingGameManager.Get())
    cooking->ActivateGame();
  else
    engine::Log::Error("GameManager on '", Name(), "': cookingGameManager is not set; no cooking game");
  // Comes after ActivateGame, so a game that raised its finish event inside that call would resume
  // the timer first and then leave it paused; the event has to come later.
  TaskTimer::Instance().PauseTimer();
}

// Runs from the cooking game's event and undoes StartCookingGame: HUD, player and timer return to
// normal. Without an economy manager the award is lost, but the pass is still recorded.
void GameManager::OnCookingGameFinished() {
  SendAnalyticsEvent("finish_cooking_game_on_kitchen", "GameManager.OnCookingGameFinished");
  GameCanvas* canvas = Canvas("OnCookingGameFinished");
  if (canvas) canvas->Show_GameUI();
  if (AdvancedGameManager* economy = AdvancedGameManager::Instance.Get())
    economy->Get(CollactableType::Money, Constants::KITCHEN_COOKING_GAME_MONEY_AWARD);
  else
    engine::Log::Error("GameManager.OnCookingGameFinished: no AdvancedGameManager; the award is not paid");
  if (GameData* data = GameData::InstanceFor("GameManager.OnCookingGameFinished"))
    data->SetIsCookingMiniGamePassed(true);
  // Reads the flag set just above, so the order of the two matters.
  CheckAllMiniGamesPassed();
  HoldPlayer(false);
  TaskTimer::Instance().ResumeTimer();
  if (canvas) canvas->UpdateStatus();
}

// Needs all four flags: cooking passed, and coin drop, knife and slot machine played. Any of the
// four may come last, so it is called after each flag is set. Repeated calls do no harm, as an
// achievement already completed is not unlocked again.
void GameManager::CheckAllMiniGamesPassed() {
  GameData* data = GameData::InstanceFor("GameManager.CheckAllMiniGamesPassed");
  if (!data || !data->IsCookingMiniGamePassed() || !data->IsCoinDropMiniGamePlayed() ||
      !data->IsKnifeMiniGamePlayed() || !data->IsSlotMachineMiniGamePlayed())
    return;
  if (AchievementsController* achievements = AchievementsController::InstanceFor("GameManager"))
    achievements->UnlockSingleAchievement(AchievementsController::MiniGames);
}
