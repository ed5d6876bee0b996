#include "engine/ui/Button.h"

namespace engine {

void Button::Describe(ClassBuilder<Button>& c) {
  c.Base<Selectable>()
      .Field("onClick", &Button::onClick)
      .Field("isCancel", &Button::isCancel)
      .Method("Click", &Button::Click);
}

void Button::Click() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
