/*
 * Forwards screen position queries to one process-wide function pointer; a later Register replaces
 * the earlier locator, and null removes it.
 */
#include "engine/core/ScreenTargets.h"

namespace engine {

namespace {
ScreenTargets::Locator g_locator = nullptr;
}

void ScreenTargets::Register(Locator locator) { g_locator = locator; }

std::optional<Vector2> ScreenTargets::Centre(World& world, const std::string& nameOrPath) {
  if (!g_locator) return std::nullopt;
  return g_locator(world, nameOrPath);
}

}  // namespace engine
