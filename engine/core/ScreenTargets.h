// Where an object named by an input script sits on screen. The user interface
// registers the lookup, so that input, which the user interface reads, need not
// read the user interface.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class World;

class ScreenTargets {
 public:
  // The centre, in screen pixels, of the object `nameOrPath` names; nullopt when nothing there can be clicked.
  using Locator = std::optional<Vector2> (*)(World& world, const std::string& nameOrPath);

  static void Register(Locator locator);
  // nullopt as well while no locator is registered.
  static std::optional<Vector2> Centre(World& world, const std::string& nameOrPath);
};

}  // namespace engine
