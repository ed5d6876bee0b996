/*
 * Draws a slider as a two-state switch, with the slider itself as the only record of the state.
 * LateUpdate redraws when IsOn differs from the look last drawn, while Flip writes the slider and
 * redraws at once. Start measures the knob's gap, which Show needs to place it.
 */
#include "game/core/SoundSwitch.h"

#include <cmath>

#include "engine/core/Log.h"

using engine::Log;

void SoundSwitch::Describe(engine::ClassBuilder<SoundSwitch>& c) {
  c.Field("slider", &SoundSwitch::slider)
      .Field("knob", &SoundSwitch::knob)
      .Field("stateText", &SoundSwitch::stateText)
      .Field("onPhrase", &SoundSwitch::onPhrase)
      .Field("offPhrase", &SoundSwitch::offPhrase)
      .Method("Flip", &SoundSwitch::Flip);
}

void SoundSwitch::Start() {
  if (!slider) slider = GetComponent<engine::Slider>();
  if (!slider) Log::Error("SoundSwitch on '", Name(), "': no Slider (slider) to show as a switch; skipped");
  if (const engine::UiRect* rect = knob.Get())
    _gap = std::fabs(rect->anchoredPosition.x);
  else
    Log::Error("SoundSwitch on '", Name(), "': knob is not set; the switch shows no knob");
}

bool SoundSwitch::IsOn() const {
  const engine::Slider* target = slider.Get();
  // Exactly half counts as on; a missing slider reads as off.
  return target && target->NormalizedValue() >= 0.5f;
}

void SoundSwitch::LateUpdate() {
  if (!slider) return;
  const bool on = IsOn();
  if (_shown != static_cast<int>(on)) Show(on);
}

void SoundSwitch::Flip() {
  engine::Slider* target = slider.Get();
  if (!target) {
    Log::Error("SoundSwitch on '", Name(), "': Flip needs slider, which is empty; skipped");
    return;
  }
  target->SetNormalizedValue(IsOn() ? 0.0f : 1.0f);
  Show(IsOn());
}

void SoundSwitch::Show(bool on) {
  _shown = static_cast<int>(on);
  if (engine::UiRect* rect = knob.Get()) {
    const float end = on ? 1.0f : 0.0f;
    // With a gap of 4, on gives anchor 1 and x -4, off gives anchor 0 and x 4: the same inset at
    // either end.
    rect->anchorMin.x = rect->anchorMax.x = rect->pivot.x = end;
    rect->anchoredPosition.x = on ? -_gap : _gap;
  }
  if (engine::LocalizedText* text = stateText.Get()) text->SetPhrase(on ? onPhrase : offPhrase);
}
