#include "game/settings/ScaledText.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/settings/PlayerSettings.h"

void ScaledText::Awake() {
  const engine::Text* text = GetComponent<engine::Text>();
  if (!text) {
    engine::Log::Error("ScaledText on '", Name(), "': no Text on the object; its size does not follow the setting");
    return;
  }
  _authoredSize = text->fontSize;
}

void ScaledText::Update() {
  const float size = PlayerSettings::TextSize();
  engine::Text* text = GetComponent<engine::Text>();
  if (size == _applied || !text || _authoredSize <= 0) return;
  _applied = size;
  text->fontSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(_authoredSize) * size)));
}
