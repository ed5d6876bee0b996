// PlayerSettingsBlock: the settings beyond the look sensitivity and the sound,
// beside the controls page: invert the look, the controller's look speed and the
// size of the lines and subtitles, each stored the moment it changes. Every
// control is optional; the stored values are shown before it listens.
#pragma once

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class PlayerSettingsBlock : public engine::Component {
 public:
  engine::Ref<engine::Toggle> Toggle_InvertY;
  engine::Ref<engine::Slider> Slider_PadLook;    // its range is PlayerSettings' pad look range
  engine::Ref<engine::Text> Text_PadLookValue;   // "1.0x"
  engine::Ref<engine::Slider> Slider_TextSize;   // its range is PlayerSettings' text size range
  engine::Ref<engine::Text> Text_TextSizeValue;  // "100%"

  void Start() override;

  static void Describe(engine::ClassBuilder<PlayerSettingsBlock>& c);

 private:
  void ShowValues();
};
