// GameManager: the pastimes of Rilo's room. It opens the console with its camera
// sequence, creates and destroys the console's games, runs the kitchen's cooking
// game for energy and pays for it, and holds the night countdown while the player plays.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"

class CookingGameManager;
class GameData;

class GameManager : public engine::Component {
 public:
  static constexpr double CONSOLE_CAMERA_SECONDS = 2.5;  // the camera's move to the screen
  static constexpr double CONSOLE_MENU_SECONDS = 0.5;    // the menu shown over the screen before the HUD returns

  engine::Ref<CookingGameManager> cookingGameManager;  // the kitchen's slicing game
  engine::Ref<engine::SceneObject> playStationTVBackgroundCanvas;
  engine::Ref<engine::SceneObject> playStationGameCanvas;
  engine::Ref<engine::Camera> playStationStartCamera;  // its object's animator has the state "StartPlayStation"
  engine::TemplateRef CointDropGameTemplate;
  engine::TemplateRef KnifeHitGameTemplate;
  engine::TemplateRef SlotMachineGameTemplate;
  engine::Ref<engine::SceneObject> _initedGame;

  static void Describe(engine::ClassBuilder<GameManager>& c);

  void Start() override;

  void StartPlayStation();
  void ClosePlayStation();
  void StartCoinDropGame();
  void StartKnifeHitGame();
  void StartSlotMachineGame();
  void ClosePlayStationGameStarted();
  void StartCookingGame();
  void OnCookingGameFinished();
  void CheckAllMiniGamesPassed();

 private:
  engine::Routine ConsoleStartSequence();
  void HoldPlayer(bool held);
  void StartConsoleGame(const char* event, void (GameData::*markPlayed)(bool), const engine::TemplateRef& game,
                        const char* field);
};
