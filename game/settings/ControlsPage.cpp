#include "game/settings/ControlsPage.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Localization.h"
#include "engine/ui/UiRect.h"

using engine::InputActions;

void ControlsPage::Start() { BuildRows(); }

void ControlsPage::OnEnable() {
  InputActions::OnChanged.Subscribe(this, [this] { Refresh(); });
  if (_built) Refresh();
  SetStatus("");
}

// A page closed while it listened keeps the key it had.
void ControlsPage::OnDisable() { Listen(""); }

void ControlsPage::Listen(std::string action) {
  _listening = std::move(action);
  const bool listening = !_listening.empty();
  if (listening)
    _listeningPage = this;
  else if (_listeningPage.Get() == this)
    _listeningPage = nullptr;
  engine::FocusNavigator::StandAside(AnyListening());
}

void ControlsPage::BuildRows() {
  if (_built) return;
  _built = true;
  engine::SceneObject* container = Container_Rows.Get();
  if (!container || Row_Template.path.empty()) {
    engine::Log::Error("ControlsPage on '", Name(), "': ", container ? "no Row_Template" : "no Container_Rows",
                       "; no key can be rebound here");
    return;
  }
  float y = 0;
  for (const engine::InputAction& action : InputActions::All()) {
    if (!action.rebindable) continue;
    engine::SceneObject* object = GetWorld().Instantiate(Row_Template, container);
    ControlsRow* row = object ? object->GetComponent<ControlsRow>() : nullptr;
    if (!row) {
      engine::Log::Error("ControlsPage on '", Name(), "': the row template '", Row_Template.path,
                         "' has no ControlsRow; the rows stop at ", action.name);
      return;
    }
    object->SetName("Row_" + action.name);
    row->action = action.name;
    if (engine::UiRect* rect = object->GetComponent<engine::UiRect>()) rect->anchoredPosition.y = y;
    y -= ROW_SPACING;
    _rows.emplace_back(row);
  }
  Refresh();
}

void ControlsPage::Refresh() {
  for (const engine::Ref<ControlsRow>& row : _rows)
    if (ControlsRow* live = row.Get()) live->Show(live->action == _listening);
}

void ControlsPage::StartRebind(const std::string& action) {
  if (!InputActions::Has(action)) {
    engine::Log::Error("ControlsPage on '", Name(), "': no action named '", action, "' to rebind");
    return;
  }
  Listen(action);
  SetStatus("controls_press_a_key", action);
  Refresh();
}

void ControlsPage::CancelRebind() {
  Listen("");
  SetStatus("");
  Refresh();
}

void ControlsPage::ResetToDefaults() {
  Listen("");
  InputActions::ResetToDefaults();
  SetStatus("controls_reset_done");
  Refresh();
}

void ControlsPage::Update() {
  if (_listening.empty()) return;
  if (engine::Input::GetPadButtonDown(engine::PadButton::B)) {
    engine::Input::Swallow(engine::PadButton::B);
    CancelRebind();
    return;
  }
  for (int index = 1; index < engine::KEY_COUNT; ++index) {
    const auto key = static_cast<engine::Key>(index);
    if (!engine::Input::GetKeyDown(key)) continue;
    // The key has done its work here: it must not also act in the game on its release.
    engine::Input::Swallow(key);
    if (key == engine::Key::Escape)
      CancelRebind();
    else
      Bind(key);
    return;
  }
}

void ControlsPage::Bind(engine::Key key) {
  const std::string action = _listening;
  Listen("");
  const std::string swapped = InputActions::Rebind(action, key);
  if (swapped.empty())
    SetStatus("");
  else
    SetStatus("controls_swapped", action, swapped);
  Refresh();
}

// Names in the status line are the actions' own localized names.
void ControlsPage::SetStatus(const std::string& phrase, const std::string& action, const std::string& other) {
  engine::Text* status = Text_Status.Get();
  if (!status) return;
  if (phrase.empty()) {
    status->SetText("");
    return;
  }
  engine::Localization& localization = engine::Localization::Instance();
  const auto nameOf = [&localization](const std::string& name) {
    for (const engine::InputAction& candidate : InputActions::All())
      if (candidate.name == name && !candidate.phrase.empty()) return localization.Text(candidate.phrase);
    return name;
  };
  status->SetText(localization.Text(phrase, {{"ACTION", nameOf(action)}, {"OTHER", nameOf(other)}}));
}

void ControlsPage::Describe(engine::ClassBuilder<ControlsPage>& c) {
  c.Field("Row_Template", &ControlsPage::Row_Template)
      .Field("Container_Rows", &ControlsPage::Container_Rows)
      .Field("Text_Status", &ControlsPage::Text_Status)
      .Method("StartRebind", &ControlsPage::StartRebind)
      .Method("CancelRebind", &ControlsPage::CancelRebind)
      .Method("ResetToDefaults", &ControlsPage::ResetToDefaults);
}
