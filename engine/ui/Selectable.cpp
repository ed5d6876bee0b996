#include "engine/ui/Selectable.h"

namespace engine {

void Selectable::Describe(ClassBuilder<Selectable>& c) {
  c.Field("interactable", &Selectable::interactable).Method("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine
