#include "game/core/GameActions.h"

#include <cctype>
#include <string>

#include "engine/input/InputActions.h"
#include "engine/ui/Localization.h"

namespace GameActions {

void Define() {
  using engine::Key;
  using engine::PadButton;
  auto action = [](std::string_view name, Key key, PadButton button, const char* phrase, bool rebindable = true) {
    return engine::InputAction{std::string(name), key, button, phrase, rebindable};
  };
  engine::InputActions::Define({
      action(JUMP, Key::Space, PadButton::A, "controls_jump"),
      action(RUN, Key::LeftShift, PadButton::LeftStick, "controls_run"),
      action(INTERACT, Key::E, PadButton::X, "controls_interact"),
      action(GRAB, Key::G, PadButton::LeftShoulder, "controls_grab"),
      action(REPAIR, Key::R, PadButton::RightShoulder, "controls_repair"),
      action(TOOLS, Key::Tab, PadButton::Y, "controls_tools"),
      action(MAP, Key::M, PadButton::Back, "controls_map"),
      action(HINT, Key::H, PadButton::DpadUp, "controls_hint"),
      action(PAUSE, Key::Escape, PadButton::Start, "controls_pause", false),
  });
}

// Before anything reads them: every run and every test of the game has the actions.
const bool DEFINED_AT_LOAD = (Define(), true);

void PublishKeyLabels() {
  for (const engine::InputAction& action : engine::InputActions::All()) {
    std::string token = "KEY_";
    for (const char c : action.name) token += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    engine::Localization::Instance().SetParameter(token, engine::InputActions::KeyLabelOf(action.name));
  }
}

}  // namespace GameActions
