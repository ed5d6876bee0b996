#include "game/minihouse/CookingGameManager.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Localization.h"
#include "game/minihouse/VegetableSlicer.h"

using engine::Log;
using engine::Vector3;

void CookingGameManager::Describe(engine::ClassBuilder<CookingGameManager>& c) {
  c.Field("vegetableTemplates", &CookingGameManager::vegetableTemplates)
      .Field("spawnPoint", &CookingGameManager::spawnPoint)
      .Field("miniGameCamera", &CookingGameManager::miniGameCamera)
      .Field("miniGameScene", &CookingGameManager::miniGameScene)
      .Field("swipeHint", &CookingGameManager::swipeHint)
      .Field("leftText", &CookingGameManager::leftText)
      .Field("doneLine", &CookingGameManager::doneLine)
      .Field("onGameFinished", &CookingGameManager::onGameFinished)
      .State("vegetableCount", &CookingGameManager::vegetableCount)
      .State("currentVegetable", &CookingGameManager::currentVegetable)
      .Method("ActivateGame", &CookingGameManager::ActivateGame)
      .Method("EndGame", &CookingGameManager::EndGame);
}

void CookingGameManager::Start() {
  if (engine::Camera* camera = miniGameCamera.Get()) camera->SetEnabled(false);
  if (engine::SceneObject* scene = miniGameScene.Get()) scene->SetActive(false);
  if (engine::SceneObject* hint = swipeHint.Get()) hint->SetActive(false);
  ShowDone(false);
}

// The count follows the cuts; it is read from the vegetable on the board every frame,
// so it also follows a change of language.
void CookingGameManager::Update() {
  if (!_playing) return;
  if (engine::Text* left = leftText.Get()) {
    std::string line = LeftLine();
    if (left->text != line) left->SetText(std::move(line));
  }
  if (AllCut()) ShowDone(true);
}

int CookingGameManager::PiecesLeft() const {
  engine::SceneObject* vegetable = currentVegetable.Get();
  const VegetableSlicer* slicer = vegetable ? vegetable->GetComponentInChildren<VegetableSlicer>() : nullptr;
  if (!slicer) return 0;
  return std::max(0, static_cast<int>(slicer->pieces.size()) - slicer->currentIndex);
}

bool CookingGameManager::AllCut() const {
  return currentVegetable && vegetableCount >= static_cast<int>(vegetableTemplates.size()) && PiecesLeft() == 0;
}

std::string CookingGameManager::LeftLine() const {
  if (!currentVegetable) return "";
  return engine::Localization::Instance().Text("minihouse_slice_left",
                                               {{"NUMBER", std::to_string(vegetableCount)},
                                                {"TOTAL", std::to_string(vegetableTemplates.size())},
                                                {"LEFT", std::to_string(PiecesLeft())}});
}

void CookingGameManager::ShowDone(bool shown) {
  if (engine::SceneObject* done = doneLine.Get(); done && done->ActiveSelf() != shown) done->SetActive(shown);
}

// A game played to its end starts over with the first vegetable: otherwise a second
// start would end at once and pay the kitchen's award for nothing cut.
void CookingGameManager::ActivateGame() {
  if (vegetableCount >= static_cast<int>(vegetableTemplates.size())) vegetableCount = 0;
  ShowDone(false);
  _playing = true;
  StartRoutine(NextVegetable());
}

void CookingGameManager::ShowTheBoard(bool shown) {
  if (engine::SceneObject* scene = miniGameScene.Get()) {
    if (shown) scene->SetActive(true);  // it stays once the game is over
  } else if (shown) {
    Log::Error("CookingGameManager on '", Name(), "': miniGameScene is not set; no board to show");
  }
  if (engine::Camera* camera = miniGameCamera.Get()) {
    camera->SetEnabled(shown);
  } else {
    Log::Error("CookingGameManager on '", Name(), "': miniGameCamera is not set; the board is not seen");
  }
  if (engine::SceneObject* hint = swipeHint.Get()) hint->SetActive(shown);
}

// May run on a vegetable's slicer, which this step destroys: everything after the
// second wait happens in one go, and the destruction waits for the end of the frame.
engine::Routine CookingGameManager::NextVegetable() {
  engine::Ref<CookingGameManager> self = this;
  co_await engine::WaitForSeconds{SERVE_DELAY};
  if (!self) co_return;
  ShowTheBoard(true);
  if (engine::Ref<engine::SceneObject> vegetable = currentVegetable; vegetable) {
    FlyOff(*vegetable);
    co_await engine::WaitForSeconds{CLEAR_DELAY};
    if (!self) co_return;
    if (vegetable) GetWorld().Destroy(vegetable.Get());
  }
  if (vegetableCount < static_cast<int>(vegetableTemplates.size())) {
    Serve();
  } else {
    EndGame();
  }
}

// Every piece below the vegetable, cut or not, is pulled back and then thrown off the board.
void CookingGameManager::FlyOff(engine::SceneObject& vegetable) {
  std::vector<engine::Transform*> below(vegetable.GetTransform().Children());
  for (std::size_t i = 0; i < below.size(); ++i)
    for (engine::Transform* child : below[i]->Children()) below.push_back(child);
  for (engine::Transform* part : below) {
    const Vector3 away = part->Position() + Vector3{FLY_OFF_DISTANCE, 0, 0};
    engine::Tween::Move(part->Object(), away, FLY_OFF_SECONDS).SetEase(engine::Ease::InBack);
  }
}

void CookingGameManager::Serve() {
  const engine::TemplateRef& next = vegetableTemplates[static_cast<std::size_t>(vegetableCount)];
  engine::SceneObject* place = spawnPoint.Get();
  const Vector3 at = place ? place->GetTransform().Position() : GetTransform().Position();
  if (!place) Log::Error("CookingGameManager on '", Name(), "': spawnPoint is not set; served at the manager");
  // Counted even when the template is missing, so that the game still comes to its end.
  ++vegetableCount;
  engine::SceneObject* vegetable =
      GetWorld().Instantiate(next.path, at, engine::Quaternion::Euler({SERVE_TILT, 0, 0}), &Object());
  currentVegetable = vegetable;
  if (!vegetable) {
    Log::Error("CookingGameManager on '", Name(), "': the vegetable ", next.path, " cannot be served; skipped");
    StartRoutine(NextVegetable());
    return;
  }
  vegetable->GetTransform().SetLocalScale(Vector3::Zero());
  engine::Tween::Scale(*vegetable, Vector3::One() * VEGETABLE_SCALE, GROW_SECONDS);
}

void CookingGameManager::EndGame() {
  Log::Debug("Игра окончена");
  _playing = false;
  onGameFinished.Invoke();
  if (engine::Camera* camera = miniGameCamera.Get()) camera->SetEnabled(false);
  if (engine::SceneObject* hint = swipeHint.Get()) hint->SetActive(false);
  ShowDone(false);
}
