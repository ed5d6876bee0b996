// The game's actions beyond walking, with their default keys (places on the
// keyboard) and the controller's buttons: jump, run, interact, grab, repair, the
// tool panel, the map, the hint, and the pause, which stays on Escape and start;
// and the bound keys' labels for the texts that name them.
#pragma once

#include <string_view>

namespace GameActions {

inline constexpr std::string_view JUMP = "Jump";
inline constexpr std::string_view RUN = "Run";
inline constexpr std::string_view INTERACT = "Interact";
inline constexpr std::string_view GRAB = "Grab";
inline constexpr std::string_view REPAIR = "Repair";
inline constexpr std::string_view TOOLS = "Tools";
inline constexpr std::string_view MAP = "Map";
inline constexpr std::string_view HINT = "Hint";
inline constexpr std::string_view PAUSE = "Pause";

// Into engine::InputActions, after the movement four. It runs as the game loads;
// call it again to bring back the defaults after InputActions::Clear.
void Define();

// The bound keys as the player's layout labels them, as the texts' tokens {KEY_MAP},
// {KEY_HINT}, {KEY_JUMP} and so on (the action's name in capitals). Call again when a
// binding or the layout may have changed; texts already shown refresh on their own turn.
void PublishKeyLabels();

}  // namespace GameActions
