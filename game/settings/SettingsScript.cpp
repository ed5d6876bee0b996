/*
 * Loads the stored sensitivity and sound state into a slider and a toggle, then listens to both so
 * that later changes go back to the store. The two halves are independent: a missing control is
 * logged and the other is still set up. The mixer is touched only by the toggle's handler,
 * ChangeMusic.
 */
#include "game/settings/SettingsScript.h"

#include <cmath>
#include <cstdio>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

using engine::SettingsStore;

void SettingsScript::Start() {
  GetMouseSlider();
  GetMusicToggle();
}

void SettingsScript::GetMouseSlider() {
  engine::Slider* slider = Slider_Mouse.Get();
  if (!slider) {
    engine::Log::Error("SettingsScript on '", Name(), "': no Slider_Mouse; the look sensitivity cannot be set");
    return;
  }
  const float stored = SettingsStore::Main().GetFloat(MOUSE_KEY, DEFAULT_SENSITIVITY);
  // NaN compares unequal to everything, itself included, so it cannot be brought into a range by
  // comparison. The default replaces it, and the test below then sees a difference and repairs the
  // store as well.
  slider->SetValue(std::isnan(stored) ? DEFAULT_SENSITIVITY : stored);
  // A damaged or hand-edited value would make the look spin or freeze: the slider's
  // range is what the player can choose, so the store is brought into it.
  if (slider->GetValue() != stored && SettingsStore::Main().HasKey(MOUSE_KEY)) {
    // With a range of 0.5 to 3, a stored 50 leaves the slider at 3, and 3 is written back. When no
    // key is stored, nothing is written, even if the default lies outside the range.
    engine::Log::Warning("SettingsScript: stored \"", MOUSE_KEY, "\" ", stored, " is outside ", slider->minValue, "..",
                         slider->maxValue, "; ", slider->GetValue(), " is used");
    SettingsStore::Main().SetFloat(MOUSE_KEY, slider->GetValue());
  }
  ShowSensitivity(*slider);
  slider->onValueChanged.Subscribe(this, [this, slider](float) { ChangeMouse(*slider); });
}

// A missing key counts as on, and a stored number other than 1 as off.
void SettingsScript::GetMusicToggle() {
  engine::Toggle* toggle = Toggle_SoundFX.Get();
  if (!toggle) {
    engine::Log::Error("SettingsScript on '", Name(), "': no Toggle_SoundFX; the sound cannot be switched here");
    return;
  }
  // Set before this one listens, so that loading the stored state is not a change.
  toggle->SetIsOn(SettingsStore::Main().GetInt(MUSIC_KEY, 1) == 1);
  toggle->onValueChanged.Subscribe(this, [this, toggle](bool) { ChangeMusic(*toggle); });
}

void SettingsScript::ChangeMouse(engine::Slider& slider) {
  engine::Log::Info("MouseSensivity + ", slider.GetValue());
  SettingsStore::Main().SetFloat(MOUSE_KEY, slider.GetValue());
  ShowSensitivity(slider);
}

void SettingsScript::ChangeMusic(engine::Toggle& toggle) {
  SettingsStore::Main().SetInt(MUSIC_KEY, toggle.IsOn() ? 1 : 0);
  engine::AudioMixer::SetMasterVolume(toggle.IsOn() ? 1.0f : 0.0f);
}

void SettingsScript::ShowSensitivity(const engine::Slider& slider) {
  if (engine::Text* text = Text_MouseValue.Get()) {
    char shown[16];
    // One decimal is kept, so 0.333 shows as "0.3x". snprintf stops at the buffer's size, so a
    // very large value is cut short instead of overrunning it.
    std::snprintf(shown, sizeof shown, "%.1fx", slider.GetValue());
    text->text = shown;
  }
}

void SettingsScript::Describe(engine::ClassBuilder<SettingsScript>& c) {
  c.Field("Slider_Mouse", &SettingsScript::Slider_Mouse)
      .Field("Toggle_SoundFX", &SettingsScript::Toggle_SoundFX)
      .Field("Text_MouseValue", &SettingsScript::Text_MouseValue)
      .Method("GetMouseSlider", &SettingsScript::GetMouseSlider)
      .Method("GetMusicToggle", &SettingsScript::GetMusicToggle);
}
