// CookingGameManager: the slicing game. Vegetables are served one after another on
// a board seen through a camera of its own; when one is cut up its remains fly off
// and the next is served; after the last the game tells its listeners it is over.
// The mini house and the companion's kitchen both play it.
#pragma once

#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"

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
  // Raised once when the last vegetable is done; content may bind to it, code subscribe.
  engine::BoundEvent<> onGameFinished;

  static void Describe(engine::ClassBuilder<CookingGameManager>& c);

  void Start() override;

  void ActivateGame();
  // The serving step; the slicer of a finished vegetable runs it on itself.
  engine::Routine NextVegetable();
  void EndGame();

 private:
  void ShowTheBoard(bool shown);
  void FlyOff(engine::SceneObject& vegetable);
  void Serve();
};
