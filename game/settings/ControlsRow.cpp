#include "game/settings/ControlsRow.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputActions.h"
#include "engine/ui/Localization.h"
#include "game/settings/ControlsPage.h"

void ControlsRow::Click() {
  ControlsPage* page = Object().GetComponentInParent<ControlsPage>();
  if (!page) {
    engine::Log::Error("ControlsRow on '", Name(), "': no ControlsPage above it; ", action, " cannot be rebound");
    return;
  }
  page->StartRebind(action);
}

void ControlsRow::Show(bool listening) {
  const engine::InputAction* found = nullptr;
  for (const engine::InputAction& candidate : engine::InputActions::All())
    if (candidate.name == action) found = &candidate;
  if (engine::Text* name = Text_Action.Get())
    name->SetText(found && !found->phrase.empty() ? engine::Localization::Instance().Text(found->phrase) : action);
  if (engine::Text* key = Text_Key.Get()) key->SetText(listening ? "..." : engine::InputActions::KeyLabelOf(action));
}

void ControlsRow::Describe(engine::ClassBuilder<ControlsRow>& c) {
  c.Field("action", &ControlsRow::action)
      .Field("Text_Action", &ControlsRow::Text_Action)
      .Field("Text_Key", &ControlsRow::Text_Key)
      .Method("Click", &ControlsRow::Click);
}
