// ScreenEffects: full-screen effects over the game's view, a HUD component of
// their own: the blood of a hurt and the blink of the eyes (the opening of a day,
// a sleep). They hear the player hurt, the day start and the bed's blink.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/ui/Image.h"

class ScreenEffects : public engine::Component {
 public:
  static constexpr double BLOOD_SECONDS = 1;

  engine::Ref<engine::Image> Image_Sprite_Blood;  // with a "BloodEffect" clip
  engine::Ref<engine::Image> image_Blinking;      // its default clip opens the eyes

  static void Describe(engine::ClassBuilder<ScreenEffects>& c);

  void Awake() override;

  void ShowBlood();
  void Blink();
  // Plays one clip of the blink overlay: the eyes closing or opening around a sleep.
  void PlayBlink(const std::string& clip);
  // Shows the blink overlay and plays it: the eyes open.
  void OpenTheEyes();
};
