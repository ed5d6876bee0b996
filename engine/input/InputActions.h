// The player's actions (walk forward, jump, open the map) and the key and the
// controller button each is bound to. The engine knows the four movement actions
// that the "Horizontal" and "Vertical" axes read; the game adds its own once at
// start-up. Default keys are places on the keyboard (Key), so WASD sits where it
// does on any layout. The player's own keys are kept in the settings store under
// "key_binding_" + the action's name in lower case, as the key's name ("W"), and
// read from it on every use, so a wiped or reloaded store is followed at once.
// Binding a key that another action holds swaps the two. Relies on engine/core.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/input/Input.h"

namespace engine {

struct InputAction {
  std::string name;  // "Jump"; the stored key is built from it
  Key defaultKey = Key::Unknown;
  PadButton padButton = PadButton::Unknown;  // fixed: the controller's layout is not rebound
  std::string phrase;                        // the localization phrase of its name on a controls page
  bool rebindable = true;                    // false keeps it off a controls page (Escape stays the way back)
};

class InputActions {
 public:
  static constexpr std::string_view FORWARD = "Forward";
  static constexpr std::string_view BACK = "Back";
  static constexpr std::string_view LEFT = "Left";
  static constexpr std::string_view RIGHT = "Right";
  static constexpr std::string_view STORE_PREFIX = "key_binding_";

  // Raised after a binding changed (rebound, swapped or reset).
  static inline Event<> OnChanged;

  // The movement four followed by `actions`, in that order; an action of the same
  // name as an earlier one replaces it in its place.
  static void Define(const std::vector<InputAction>& actions);
  // Back to the movement four alone (tests).
  static void Clear();
  static const std::vector<InputAction>& All();
  static bool Has(std::string_view action);

  // The bound key: the stored one when it names a key, else the default. An action
  // that is not defined logs an error once and reads Key::Unknown.
  static Key KeyOf(std::string_view action);
  static Key DefaultKeyOf(std::string_view action);
  static PadButton PadButtonOf(std::string_view action);
  // Its key as the player's layout labels it ("Z" for Forward on AZERTY).
  static std::string KeyLabelOf(std::string_view action);

  // Its key or its controller button: held, went down, released this frame.
  static bool Get(std::string_view action);
  static bool GetDown(std::string_view action);
  static bool GetUp(std::string_view action);

  // Binds and stores `key`; the action that held it takes `action`'s old key (both
  // stored). Returns that action's name, or "" when none held it. An undefined or
  // fixed action, or Key::Unknown, changes nothing and logs an error; a fixed action
  // takes no part in a swap.
  static std::string Rebind(std::string_view action, Key key);
  // Every action back on its default key: the stored bindings are deleted.
  static void ResetToDefaults();
  // The default key of a defined action (a scene's own choice of interact key).
  static void SetDefaultKey(std::string_view action, Key key);

  static std::string StoreKey(std::string_view action);
};

}  // namespace engine
