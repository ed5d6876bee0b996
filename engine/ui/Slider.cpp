/*
 * Turns numbers and pointer positions into a stored value held between two bounds. A pointer event
 * becomes a fraction of the rectangle's width, the fraction becomes a value, and both setters meet
 * in Assign, which constrains, compares and stores. SetValue raises the event only after storing,
 * so a listener that reads the slider sees the new number.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiRect.h"

namespace engine {

void Slider::Describe(ClassBuilder<Slider>& c) {
  c.Base<Selectable>()
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Method("SetValue", &Slider::SetValue)
      .Method("SetNormalizedValue", &Slider::SetNormalizedValue);
}

// Writes the field directly, so bringing a content value into range raises no event.
void Slider::Awake() { value = Constrain(value); }

float Slider::Constrain(float candidate) const {
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  // Rounding comes before the clamp so that the bounds win: with 0 to 2.5, 2.7 rounds to 3 and
  // ends at 2.5.
  if (wholeNumbers) candidate = std::round(candidate);
  return math::Clamp(candidate, low, high);
}

bool Slider::Assign(float newValue) {
  // Not-a-number compares unequal to everything, so the change test below would let it through and
  // store it.
  if (std::isnan(newValue)) {
    Log::Error("Slider on '", Name(), "': value is not a number; kept ", value);
    return false;
  }
  const float constrained = Constrain(newValue);
  if (constrained == value) return false;
  value = constrained;
  return true;
}

void Slider::SetValue(float newValue) {
  if (Assign(newValue)) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(float newValue) { Assign(newValue); }

float Slider::NormalizedValue() const {
  const float range = maxValue - minValue;
  if (range == 0) return 0;
  // Reversed bounds work too, as both signs flip: from 10 to 0, a value of 7 gives -3 / -10 = 0.3.
  return math::Clamp01((value - minValue) / range);
}

void Slider::SetNormalizedValue(float fraction) {
  if (std::isnan(fraction)) {
    SetValue(fraction);  // refused there, with the message
    return;
  }
  SetValue(math::Lerp(minValue, maxValue, math::Clamp01(fraction)));
}

void Slider::OnPointerDown(const PointerEventData& data) {
  Selectable::OnPointerDown(data);
  FollowPointer(data.position);
}

void Slider::OnDrag(const PointerEventData& data) { FollowPointer(data.position); }

void Slider::FollowPointer(Vector2 screenPoint) {
  if (!IsInteractable()) return;
  const UiRect* rect = GetComponent<UiRect>();
  if (!rect) {
    Log::Error("Slider on '", Name(), "': no UiRect to drag along; the value stays ", value);
    return;
  }
  const Rect track = rect->ScreenRect();
  if (track.width <= 0) return;
  // A track starting at 100 and 200 wide puts a pointer at 150 on 0.25; positions beyond either
  // end are clamped by the call.
  SetNormalizedValue((screenPoint.x - track.x) / track.width);
}

}  // namespace engine
