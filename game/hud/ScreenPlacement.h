// Puts a user-interface rectangle's pivot on a point given in screen pixels
// (origin bottom-left), whatever its anchors and its canvas's scale.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class UiRect;
}

namespace hud {

void PlaceAtScreenPoint(engine::UiRect& rect, engine::Vector2 screenPoint);

}  // namespace hud
