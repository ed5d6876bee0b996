// InterestPoint: a spot the player can inspect. A floating marker hangs over it
// until the first inspection; each inspection plays its lines and counts towards
// exploring the player's room. The state is stored under the object's name.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ClassRegistry.h"
#include "game/speech/SpeechInfo.h"

class InterestPoint : public engine::Component {
 public:
  static constexpr const char* PREFS_PREFIX = "InterestPoint_";
  static constexpr int EXPLORE_HOME_COUNT = 5;  // inspections in the player's room for the achievement

  engine::Ref<engine::SceneObject> _canvas;  // the floating marker
  engine::Ref<engine::SceneObject> _camera;  // the marker turns to face it
  bool _resetOnStart = false;
  std::vector<SpeechInfo> _speechInfo;
  std::string locationName;
  std::string _prefsKey;

  static void Describe(engine::ClassBuilder<InterestPoint>& c);

  void Awake() override;
  void Update() override;

  void Interact();
  engine::Routine StartDialogue();
};
