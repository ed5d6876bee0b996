#include "engine/input/InputActions.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"

namespace engine {
namespace {

std::vector<InputAction> MovementActions() {
  return {
      {std::string(InputActions::FORWARD), Key::W, PadButton::Unknown, "controls_forward"},
      {std::string(InputActions::BACK), Key::S, PadButton::Unknown, "controls_back"},
      {std::string(InputActions::LEFT), Key::A, PadButton::Unknown, "controls_left"},
      {std::string(InputActions::RIGHT), Key::D, PadButton::Unknown, "controls_right"},
  };
}

struct Table {
  std::vector<InputAction> actions = MovementActions();
  std::set<std::string, std::less<>> reported;  // unknown actions and damaged values, once each
};

Table& T() {
  static Table table;
  return table;
}

InputAction* Find(std::string_view name) {
  for (InputAction& action : T().actions)
    if (action.name == name) return &action;
  return nullptr;
}

const InputAction* FindOrReport(std::string_view name) {
  const InputAction* action = Find(name);
  if (!action && T().reported.insert("action:" + std::string(name)).second)
    Log::Error("InputActions: no action named '", name, "'");
  return action;
}

}  // namespace

void InputActions::Define(const std::vector<InputAction>& actions) {
  Clear();
  for (const InputAction& action : actions) {
    if (InputAction* same = Find(action.name))
      *same = action;
    else
      T().actions.push_back(action);
  }
}

void InputActions::Clear() { T() = Table{}; }

const std::vector<InputAction>& InputActions::All() { return T().actions; }

bool InputActions::Has(std::string_view action) { return Find(action) != nullptr; }

std::string InputActions::StoreKey(std::string_view action) {
  std::string key(STORE_PREFIX);
  for (const char c : action) key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

Key InputActions::KeyOf(std::string_view action) {
  const InputAction* found = FindOrReport(action);
  if (!found) return Key::Unknown;
  if (!found->rebindable) return found->defaultKey;  // whatever a hand-edited store says
  const std::string storeKey = StoreKey(action);
  const SettingsStore& store = SettingsStore::Main();
  if (!store.HasKey(storeKey)) return found->defaultKey;
  const std::string stored = store.GetString(storeKey);
  const Key key = KeyFromName(stored);
  if (key != Key::Unknown) return key;
  // A damaged or hand-edited value: the default plays, and the store keeps what it had.
  if (T().reported.insert("value:" + storeKey).second)
    Log::Error("InputActions: the stored '", storeKey, "' holds \"", stored, "\", which names no key; ", action,
               " stays on ", KeyName(found->defaultKey));
  return found->defaultKey;
}

Key InputActions::DefaultKeyOf(std::string_view action) {
  const InputAction* found = FindOrReport(action);
  return found ? found->defaultKey : Key::Unknown;
}

PadButton InputActions::PadButtonOf(std::string_view action) {
  const InputAction* found = FindOrReport(action);
  return found ? found->padButton : PadButton::Unknown;
}

std::string InputActions::KeyLabelOf(std::string_view action) { return Input::KeyLabel(KeyOf(action)); }

bool InputActions::Get(std::string_view action) {
  return Input::GetKey(KeyOf(action)) || Input::GetPadButton(PadButtonOf(action));
}
bool InputActions::GetDown(std::string_view action) {
  return Input::GetKeyDown(KeyOf(action)) || Input::GetPadButtonDown(PadButtonOf(action));
}
bool InputActions::GetUp(std::string_view action) {
  return Input::GetKeyUp(KeyOf(action)) || Input::GetPadButtonUp(PadButtonOf(action));
}

std::string InputActions::Rebind(std::string_view action, Key key) {
  const InputAction* found = FindOrReport(action);
  if (!found) return "";
  if (!found->rebindable) {
    Log::Error("InputActions: ", action, " stays on ", KeyName(found->defaultKey));
    return "";
  }
  if (key == Key::Unknown) {
    Log::Error("InputActions: ", action, " cannot be bound to no key");
    return "";
  }
  const Key old = KeyOf(action);
  if (old == key) return "";
  std::string swapped;
  for (const InputAction& other : T().actions) {
    if (other.name == action || !other.rebindable || KeyOf(other.name) != key) continue;
    SettingsStore::Main().SetString(StoreKey(other.name), std::string(KeyName(old)));
    swapped = other.name;
    break;
  }
  SettingsStore::Main().SetString(StoreKey(action), std::string(KeyName(key)));
  if (swapped.empty())
    Log::Info("Controls: ", action, " on ", KeyName(key));
  else
    Log::Info("Controls: ", action, " on ", KeyName(key), ", ", swapped, " on ", KeyName(old));
  OnChanged.Invoke();
  return swapped;
}

void InputActions::ResetToDefaults() {
  for (const InputAction& action : T().actions) SettingsStore::Main().DeleteKey(StoreKey(action.name));
  Log::Info("Controls: every action back on its default key");
  OnChanged.Invoke();
}

void InputActions::SetDefaultKey(std::string_view action, Key key) {
  if (InputAction* found = Find(action)) {
    found->defaultKey = key;
  } else {
    FindOrReport(action);
  }
}

}  // namespace engine
