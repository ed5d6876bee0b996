// UIPanelSlide: slides a banner panel down into view from above the screen,
// optionally holds it and slides it back up, on the engine's tweens.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class UiRect;
}

class UIPanelSlide : public engine::Component {
 public:
  engine::Ref<engine::UiRect> panel;
  float showDuration = 2;      // seconds in view [Limit: >= 0]
  float slideTime = 0.5f;      // seconds of each slide [Limit: >= 0]
  bool isShowOnStart = true;   // show once at scene start
  engine::Vector2 hiddenPos;   // anchored, out of view: (0, 2 x panel height)
  engine::Vector2 visiblePos;  // anchored, in view: (0, - panel height)

  static void Describe(engine::ClassBuilder<UIPanelSlide>& c);

  void Start() override;

  void ShowAndHidePanel();
  void ShowPanel();

 private:
  bool HasPanel() const;
};
