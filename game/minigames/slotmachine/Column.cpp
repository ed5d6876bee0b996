/*
 * Turns a reel by moving its transform step by step, then reads the symbol back from where it
 * stands. GameController must choose its symbol before StartRotating, because RotateRoutine fixes
 * the number of steps at its start; columnStopped tells the controller when currentSlot can be
 * read.
 */
#include "game/minigames/slotmachine/Column.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/slotmachine/GameController.h"

namespace SlotMachine {

void Column::Describe(engine::ClassBuilder<Column>& c) {
  c.Field("rowImages", &Column::rowImages)
      .Field("currentSlot", &Column::currentSlot)
      .Field("minShiftCount", &Column::minShiftCount)
      .Field("maxShiftCount", &Column::maxShiftCount)
      .State("cellCount", &Column::cellCount)
      .State("randomValue", &Column::randomValue)
      .State("randomShiftCount", &Column::randomShiftCount)
      .State("columnStopped", &Column::columnStopped);
  c.Method("StartRotating", &Column::StartRotating);
}

void Column::Start() {
  const GameController* machine = GameController::ins();
  if (!machine) {
    engine::Log::Error("SlotMachine.Column '", Name(), "': there is no live machine to take symbols from");
    return;
  }
  // Picture i shows symbol i, which is what makes a reel position usable as an index into
  // SlotTypes.
  for (std::size_t i = 0; i < machine->SlotTypes.size() && i < rowImages.size(); ++i)
    if (rowImages[i]) rowImages[i]->texture = minigames::TextureOf(machine->SlotTypes[i].slotIcon);
}

void Column::StartRotating() {
  cellCount = 0;
  randomShiftCount = engine::Random::Range(minShiftCount, maxShiftCount);
  StartRoutine(RotateRoutine());
}

engine::Routine Column::RotateRoutine() {
  columnStopped = false;
  timeInternal = 0.1f;
  const GameController* machine = GameController::ins();
  const int symbols = machine ? static_cast<int>(machine->SlotTypes.size()) : 0;
  if (machine && machine->NextSlotSelected() && symbols > 0) {
    // With seven symbols, going from 5 to 2 gives 4; a randomShiftCount of 17 adds two whole
    // rounds of 7, and 18 steps from 5 end on 2. The rounds match the reel only when there are
    // seven symbols.
    cellCount = machine->NextSlotIndex() - currentSlot + symbols;
    randomValue = cellCount + symbols * (randomShiftCount / symbols);
  } else {
    randomValue = engine::Random::Range(minShiftCount, maxShiftCount);
  }
  for (int i = 0; i < randomValue; ++i) {
    Step();
    co_await engine::WaitForSeconds{timeInternal};
  }
  // Rounded, because float error could otherwise cut slot 2, at y = -300, down to 1.
  currentSlot = static_cast<int>(std::lround(-GetTransform().LocalPosition().y / yValuePerRow));
  columnStopped = true;
}

void Column::Step() {
  engine::Vector3 local = GetTransform().LocalPosition();
  const float row = local.y / yValuePerRow;
  // Rows run from 0 down to -6, so the absolute value is compared, with a tolerance for float
  // error; a y of -900 goes back to 0.
  if (std::fabs(std::fabs(row) - LAST_POSITION) < 1e-3f)
    local.y += yValuePerRow * LAST_POSITION;
  else
    local.y -= yValuePerRow;
  local.z = 0;
  GetTransform().SetLocalPosition(local);
}

}  // namespace SlotMachine
