// IntroGameManager: starts the prologue scene and titles its chapter.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Text.h"

class IntroGameManager : public engine::Component {
 public:
  engine::Ref<engine::Text> chapterName;

  void Start() override;

  static void Describe(engine::ClassBuilder<IntroGameManager>& c) {
    c.Field("chapterName", &IntroGameManager::chapterName);
  }
};
