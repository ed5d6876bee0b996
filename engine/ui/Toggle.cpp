/*
 * Holds a boolean and raises its event after storing a change; Click adds the interactable check
 * and then takes the same path through SetIsOn.
 */
#include "engine/ui/Toggle.h"

namespace engine {

void Toggle::Describe(ClassBuilder<Toggle>& c) {
  c.Base<Selectable>()
      .Field("isOn", &Toggle::isOn)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Method("SetIsOn", &Toggle::SetIsOn)
      .Method("Click", &Toggle::Click);
}

void Toggle::SetIsOn(bool on) {
  if (isOn == on) return;
  isOn = on;
  onValueChanged.Invoke(isOn);
}

void Toggle::Click() {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
