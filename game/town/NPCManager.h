// NPCManager: the town's clock for its townsfolk. Every ten seconds it looks at
// the time of day: past the going-home hour everyone walks to a door and goes in;
// back between the going-out and going-home hours everyone comes out again.
#pragma once

#include <vector>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/town/CivilianController.h"

class NPCManager : public engine::Component {
 public:
  static inline engine::Ref<NPCManager> Instance;  // the last one created
  static constexpr double CHECK_SECONDS = 10;

  std::vector<engine::Ref<CivilianController>> Civilians;
  bool SendEveryoneToHome = false;  // the town is in its home phase
  float GoingOutHour = 8;
  float GoingHomeHour = 20;

  static void Describe(engine::ClassBuilder<NPCManager>& c);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CheckTimeAndDecide();

 private:
  engine::Routine Clock();
  void SendHome();
  void BringOut();
};
