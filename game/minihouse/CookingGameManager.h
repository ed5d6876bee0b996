// CookingGameManager: the slicing game. Vegetables are served one after another on
// a board seen through a camera of its own; when one is cut up its remains fly off
// and the next is served; after the last the game tells its listeners it is over.
// The mini house and the companion's kitchen both play it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

class CookingGameManager : public engine::Component {
 public:
  static constexpr double SERVE_DELAY = 1;       // seconds before each serving
  static constexpr float FLY_OFF_DISTANCE = 10;  // world units along +x
  static constexpr float FLY_OFF_SECONDS = 0.5f;
  static constexpr double CLEAR_DELAY = 1;       // seconds from the fly-off to the next vegetable
  static constexpr float SERVE_TILT = -60;       // degrees about x
  static constexpr float VEGETABLE_SCALE = 100;  // the vegetables are authored for it
  static constexpr float GROW_SECONDS = 0.5f;

  std::vector<engine::TemplateRef> vegetableTemplates;  // in serving order
  engine::Ref<engine::SceneObject> spawnPoint;
  int vegetableCount = 0;  // served so far
  engine::Ref<engine::SceneObject> currentVegetable;
  engine::Ref<engine::Camera> miniGameCamera;      // on only while the game runs
  engine::Ref<engine::SceneObject> miniGameScene;  // the board; hidden until the game starts
  engine::Ref<engine::SceneObject> swipeHint;      // tells how to cut; shown while the camera is on
  engine::Ref<engine::Text> leftText;              // which vegetable is on the board and how many pieces are left
  engine::Ref<engine::SceneObject> doneLine;       // shown from the last cut of the last vegetable to the end
  // Raised once when the last vegetable is done; content may bind to it, code subscribe.
  engine::BoundEvent<> onGameFinished;

  static void Describe(engine::ClassBuilder<CookingGameManager>& c);

  void Start() override;
  void Update() override;

  void ActivateGame();
  // The serving step; the slicer of a finished vegetable runs it on itself.
  engine::Routine NextVegetable();
  void EndGame();

  // Pieces still to cut on the vegetable on the board (0 when there is none).
  int PiecesLeft() const;
  // Every vegetable served and cut up: the game is about to end.
  bool AllCut() const;
  // The count as the player reads it, in the current language.
  std::string LeftLine() const;

 private:
  void ShowTheBoard(bool shown);
  void FlyOff(engine::SceneObject& vegetable);
  void Serve();
  void ShowDone(bool shown);

  bool _playing = false;  // from a start to the end of the game
};
