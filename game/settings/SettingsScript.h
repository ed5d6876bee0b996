// SettingsScript: the in-game settings panel's two controls, the look sensitivity
// slider and the sound toggle, each stored the moment it changes. The camera look
// reads the stored sensitivity every frame; the toggle mutes or restores all sound.
// Scenes, saves and the design bind its names as spelled ("MouseSensivity"): do not "fix" them.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class SettingsScript : public engine::Component {
 public:
  static constexpr const char* MOUSE_KEY = "MouseSensivity";
  static constexpr const char* MUSIC_KEY = "Music";
  static constexpr float DEFAULT_SENSITIVITY = 1;

  engine::Ref<engine::Slider> Slider_Mouse;  // its range is the sensitivity's
  engine::Ref<engine::Toggle> Toggle_SoundFX;
  engine::Ref<engine::Text> Text_MouseValue;  // optional: the sensitivity as "1.5x"

  void Start() override;

  void GetMouseSlider();
  void GetMusicToggle();
  void ChangeMouse(engine::Slider& slider);
  void ChangeMusic(engine::Toggle& toggle);

  static void Describe(engine::ClassBuilder<SettingsScript>& c);

 private:
  void ShowSensitivity(const engine::Slider& slider);
};
