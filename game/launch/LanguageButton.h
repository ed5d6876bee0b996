// LanguageButton: a menu button that chooses a language, drawn highlighted (its
// own colour and a mark) while that language is the current one, so the player
// sees which is chosen, in the menu's first frame and after every switch.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

class LanguageButton : public engine::Component {
 public:
  std::string language;                                 // the code its click passes ("en", "ru")
  engine::Color selectedColor{0.23f, 0.43f, 0.65f, 1};  // the Image's colour while chosen
  engine::Ref<engine::SceneObject> mark;                // shown while chosen; may be absent

  static void Describe(engine::ClassBuilder<LanguageButton>& c);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsSelected() const;

 private:
  void Refresh();
  engine::Color _normalColor{};
  engine::SubscriptionId _subscription = 0;
};
