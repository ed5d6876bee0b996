// One reel of the slot machine: seven positions a row (150 local units) apart,
// stepped down one row per pause; a steered spin lands on the machine's chosen symbol.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace SlotMachine {

class Column : public engine::Component {
 public:
  static constexpr float yValuePerRow = 150;  // local units between two symbols
  static constexpr int LAST_POSITION = 6;     // the reel shows positions 0 to 6

  std::vector<engine::Ref<engine::SpriteRenderer>> rowImages;  // the symbols' pictures, one per row
  int currentSlot = 0;
  int minShiftCount = 10, maxShiftCount = 20;  // steps of a spin, [min, max)
  int cellCount = 0;
  int randomValue = 0;
  int randomShiftCount = 0;
  float timeInternal = 0.1f;  // seconds per step
  bool columnStopped = true;

  static void Describe(engine::ClassBuilder<Column>& c);

  bool ColumnStopped() const { return columnStopped; }

  void Start() override;

  void StartRotating();
  engine::Routine RotateRoutine();
  // One step of a spin: down a row, or from the last row back up to the first.
  void Step();
};

}  // namespace SlotMachine
