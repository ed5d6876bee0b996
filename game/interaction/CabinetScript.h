// CabinetScript: a cabinet that opens once ("Open") and never closes; the item
// inside can be taken a second after it opens.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/SceneObject.h"

class CabinetScript : public engine::Component {
 public:
  static constexpr double REVEAL_SECONDS = 1;

  bool isOpened = false;
  engine::Ref<engine::SceneObject> itemInCabinet;

  static void Describe(engine::ClassBuilder<CabinetScript>& c);

  void Start() override;
  void Open();
};
