// SoundSwitch: draws the sound slider as the on/off switch it is. Its knob sits
// at the track's left end when off and at the right end when on, the state text
// says which, and Flip() (the switch's click) turns it over; the slider's own
// change handler still does the switching.
#pragma once

#include <string>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiRect.h"

class SoundSwitch : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;            // unset: the slider on its own object
  engine::Ref<engine::UiRect> knob;              // its anchoredPosition.x is the gap to the track's end
  engine::Ref<engine::LocalizedText> stateText;  // may be absent
  std::string onPhrase = "menu_sound_on";
  std::string offPhrase = "menu_sound_off";

  static void Describe(engine::ClassBuilder<SoundSwitch>& c);

  void Start() override;
  // Follows the slider every frame, so a value set in code or restored at start shows too.
  void LateUpdate() override;

  void Flip();
  bool IsOn() const;

 private:
  void Show(bool on);
  float _gap = 0;
  int _shown = -1;  // -1 until the first look is set, then 0 or 1
};
