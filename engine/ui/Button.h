// A push button: a click raises onClick, whose bindings come from content.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  BoundEvent<> onClick;

  static void Describe(ClassBuilder<Button>& c);

  // Pointer input and scripts both end here; a button that cannot be operated ignores it.
  void Click();
};

}  // namespace engine
