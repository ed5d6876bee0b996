/*
 * Formats a ray as text with two decimals a number, cut short after 127 characters.
 */
#include "engine/render/Ray.h"

#include <cstdio>

namespace engine {

std::string Ray::ToString() const {
  char text[128];
  std::snprintf(text, sizeof text, "Origin: (%.2f, %.2f, %.2f), Dir: (%.2f, %.2f, %.2f)", origin.x, origin.y, origin.z,
                direction.x, direction.y, direction.z);
  return text;
}

}  // namespace engine
