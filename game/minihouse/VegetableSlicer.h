// VegetableSlicer: on a vegetable of the slicing game, drops its pieces one cut at
// a time - each falls off the board under physics - and asks for the next serving
// once the last piece is off.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

class VegetableSlicer : public engine::Component {
 public:
  static constexpr float PIECE_DRAG = 1;     // linear and angular, per second
  static constexpr float PUSH_APART = 0.4f;  // newton-seconds away from the middle
  static constexpr float PUSH_DOWN = 1.5f;   // newton-seconds down
  static constexpr float DIRECTION_EPSILON = 0.00001f;

  std::vector<engine::Ref<engine::SceneObject>> pieces;  // in cutting order; children of the vegetable
  engine::Ref<engine::SceneObject> board;                // set in the template; nothing reads it
  int currentIndex = 0;                                  // the next piece to cut

  static void Describe(engine::ClassBuilder<VegetableSlicer>& c);

  void SliceNextPiece();
  bool IsFinished() const { return currentIndex >= static_cast<int>(pieces.size()); }

 private:
  void DropPiece(engine::SceneObject& piece);
  void AskForTheNextVegetable();
};
