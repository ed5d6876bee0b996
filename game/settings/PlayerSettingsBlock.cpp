#include "game/settings/PlayerSettingsBlock.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/ui/Localization.h"
#include "game/settings/PlayerSettings.h"

using engine::SettingsStore;

void PlayerSettingsBlock::Start() {
  if (engine::Toggle* invert = Toggle_InvertY.Get()) {
    invert->SetIsOnWithoutNotify(PlayerSettings::InvertY());
    invert->onValueChanged.Subscribe(this, [](bool on) {
      SettingsStore::Main().SetInt(PlayerSettings::INVERT_Y_KEY, on ? 1 : 0);
      engine::Log::Info("Settings: invert look ", on ? "on" : "off");
    });
  }
  if (engine::Slider* padLook = Slider_PadLook.Get()) {
    padLook->SetValueWithoutNotify(PlayerSettings::PadLookSensitivity());
    padLook->onValueChanged.Subscribe(this, [this](float value) {
      SettingsStore::Main().SetFloat(PlayerSettings::PAD_LOOK_KEY, value);
      ShowValues();
    });
  }
  if (engine::Slider* textSize = Slider_TextSize.Get()) {
    textSize->SetValueWithoutNotify(PlayerSettings::TextSize());
    textSize->onValueChanged.Subscribe(this, [this](float value) {
      SettingsStore::Main().SetFloat(PlayerSettings::TEXT_SIZE_KEY, value);
      ShowValues();
    });
  }
  if (engine::Slider* graphics = Slider_Graphics.Get()) {
    graphics->SetValueWithoutNotify(static_cast<float>(PlayerSettings::Graphics()));
    graphics->onValueChanged.Subscribe(this, [this](float value) {
      const auto step = engine::GraphicsQualities::FromStored(static_cast<int>(std::lround(value)));
      SettingsStore::Main().SetInt(engine::GraphicsQualities::STORE_KEY, static_cast<int>(step));
      engine::Log::Info("Settings: graphics quality ", engine::GraphicsQualities::Names()[static_cast<int>(step)]);
      ShowValues();
    });
  }
  ShowValues();
}

void PlayerSettingsBlock::ShowValues() {
  char shown[16];
  if (engine::Text* text = Text_PadLookValue.Get()) {
    std::snprintf(shown, sizeof shown, "%.1fx", PlayerSettings::PadLookSensitivity());
    text->SetText(shown);
  }
  if (engine::Text* text = Text_TextSizeValue.Get()) {
    std::snprintf(shown, sizeof shown, "%d%%", static_cast<int>(std::lround(PlayerSettings::TextSize() * 100)));
    text->SetText(shown);
  }
  if (engine::Text* text = Text_GraphicsValue.Get()) {
    static constexpr const char* PHRASES[] = {"settings_graphics_low", "settings_graphics_medium",
                                              "settings_graphics_high"};
    text->SetText(engine::Localization::Instance().Text(PHRASES[static_cast<int>(PlayerSettings::Graphics())]));
  }
}

void PlayerSettingsBlock::Describe(engine::ClassBuilder<PlayerSettingsBlock>& c) {
  c.Field("Toggle_InvertY", &PlayerSettingsBlock::Toggle_InvertY)
      .Field("Slider_PadLook", &PlayerSettingsBlock::Slider_PadLook)
      .Field("Text_PadLookValue", &PlayerSettingsBlock::Text_PadLookValue)
      .Field("Slider_TextSize", &PlayerSettingsBlock::Slider_TextSize)
      .Field("Text_TextSizeValue", &PlayerSettingsBlock::Text_TextSizeValue)
      .Field("Slider_Graphics", &PlayerSettingsBlock::Slider_Graphics)
      .Field("Text_GraphicsValue", &PlayerSettingsBlock::Text_GraphicsValue);
}
