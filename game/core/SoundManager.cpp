/*
 * Keeps the mixer, the stored sound setting and the sound button's picture in step with one
 * slider. Awake fills in missing settings, then Start puts the stored value on the slider and the
 * mixer. SwitchSound later carries the slider's value into the mixer and the store.
 */
#include "game/core/SoundManager.h"

#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/World.h"

using engine::Log;
using engine::SettingsStore;

void SoundManager::Describe(engine::ClassBuilder<SoundManager>& c) {
  c.State("m_soundSlider", &SoundManager::m_soundSlider)
      .State("m_soundButton", &SoundManager::m_soundButton)
      .Method("SwitchSound", &SoundManager::SwitchSound);
}

void SoundManager::FirstRunDefaults() {
  SettingsStore& store = SettingsStore::Main();
  // Existing values stay, so a player's choice survives. Without this default, Start's fallback of
  // 0 would make a first run silent.
  if (!store.HasKey(SOUND_KEY)) store.SetInt(SOUND_KEY, 1);
  if (!store.HasKey(MUSIC_KEY)) store.SetInt(MUSIC_KEY, 1);
}

void SoundManager::Awake() { FirstRunDefaults(); }

void SoundManager::Start() {
  m_soundSlider = GetComponent<engine::Slider>();
  if (engine::Slider* slider = m_soundSlider.Get()) {
    slider->SetValue(static_cast<float>(SettingsStore::Main().GetInt(SOUND_KEY, 0)));
    // Also when the slider already showed the stored value and so raised no change.
    engine::AudioMixer::SetMasterVolume(slider->GetValue());
  } else {
    Log::Error("SoundManager on '", Name(), "': no Slider on its object (m_soundSlider); sound switch skipped");
  }
  // Found after the value is set, so restoring it does not flip the button's picture.
  m_soundButton = GetWorld().Find(SOUND_BUTTON_PATH);
}

void SoundManager::SwitchSound() {
  engine::Slider* slider = m_soundSlider.Get();
  if (!slider) {
    Log::Error("SoundManager on '", Name(), "': SwitchSound needs m_soundSlider, which is empty; skipped");
    return;
  }
  const float value = slider->GetValue();
  engine::AudioMixer::SetMasterVolume(value);
  // Stored as a whole number: a slider at 0.4 is saved as 0, one at 0.6 as 1.
  SettingsStore::Main().SetInt(SOUND_KEY, static_cast<int>(std::lround(value)));
  if (engine::SceneObject* button = m_soundButton.Get()) {
    if (button->SendMessage("ToggleSprite") == 0)
      Log::Error("SoundManager on '", Name(), "': '", SOUND_BUTTON_PATH,
                 "' (m_soundButton) has no ToggleSprite; its picture is not switched");
  }
}
