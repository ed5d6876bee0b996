// EntryGrid: lays the shown entries of a window page out in rows, left to
// right and top to bottom, so that hidden entries leave no gaps.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class EntryGrid : public engine::Component {
 public:
  int columns = 4;                  // entries per row [>= 1]
  engine::Vector2 spacing{16, 16};  // reference pixels between entries

  static void Describe(engine::ClassBuilder<EntryGrid>& c);

  void LateUpdate() override { LayOut(); }
  void LayOut();
};
