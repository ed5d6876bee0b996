// PlayerSettingsBlock: the settings beyond the look sensitivity and the sound,
// beside the controls page: invert the look, the controller's look speed, the
// size of the lines and subtitles and the graphics quality (a slider of three
// steps: low, medium, high), each stored the moment it changes. Every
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
  engine::Ref<engine::Slider> Slider_Graphics;   // whole numbers 0 (low) to 2 (high)
  engine::Ref<engine::Text> Text_GraphicsValue;  // the step's name, in the current language

  void Start() override;

  static void Describe(engine::ClassBuilder<PlayerSettingsBlock>& c);

 private:
  void ShowValues();
};
