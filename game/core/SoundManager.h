// SoundManager: the menu's and settings' sound switch. Its slider's value is the
// master volume, stored under "sound_on" and restored at start.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Slider.h"

class SoundManager : public engine::Component {
 public:
  static constexpr const char* SOUND_KEY = "sound_on";
  static constexpr const char* MUSIC_KEY = "music_on";
  static constexpr const char* SOUND_BUTTON_PATH = "SoundButton/Button";

  engine::Ref<engine::Slider> m_soundSlider;       // the slider on its own object, taken at start
  engine::Ref<engine::SceneObject> m_soundButton;  // may be absent

  static void Describe(engine::ClassBuilder<SoundManager>& c);

  // Writes "sound_on" = 1 and "music_on" = 1 where the store has no value yet.
  static void FirstRunDefaults();

  void Awake() override;
  void Start() override;

  // The slider's change handler: master volume, stored value and the button's picture follow the slider.
  void SwitchSound();
};
