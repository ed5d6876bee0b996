// The least a fingertip and an eye need, whatever the screen: a layout made for a large
// screen keeps its proportions on a phone, and only what would come out too small there
// grows. Sizes are in the display's points (Screen::Density pixels each: CSS pixels in a
// browser), so a phone's dense screen gets as large a target as a tablet's.
#pragma once

#include "engine/ui/Rect.h"

namespace engine {

class UiMinimums {
 public:
  // A fingertip's width: the least touch target of a control, in points. [44, as phones' own guides have it]
  static constexpr float TOUCH_POINTS = 44;
  // The least text height that still reads at arm's length, in points. [12]
  static constexpr float TEXT_POINTS = 12;

  // A text's size in canvas units on a canvas of `scale` screen pixels per unit: its own
  // `fontSize`, or the least legible size where that is smaller.
  static float TextSize(int fontSize, float scale);
  // `rect` (canvas units) grown about its centre to at least the touch target each way; a
  // rectangle with no area stays as it is (a hidden control is not touched).
  static Rect TouchTarget(const Rect& rect, float scale);
};

}  // namespace engine
