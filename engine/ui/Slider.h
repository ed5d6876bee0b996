// A value between a minimum and a maximum, optionally whole numbers only.
// Listeners hear of real changes only, so setting the same value twice is quiet.
// A pointer pressed on it drags the value horizontally.
#pragma once

#include "engine/core/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
 public:
  // The value stays within the two, whichever way round they are written.
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;  // whole bounds are expected with it
  float value = 0;            // set it through SetValue; content values are brought into range on creation
  BoundEvent<float> onValueChanged;

  static void Describe(ClassBuilder<Slider>& c);

  void Awake() override;

  float GetValue() const { return value; }
  // Clamps, rounds when wholeNumbers, and raises onValueChanged when the value changed.
  // Not-a-number is refused with an error.
  void SetValue(float newValue);
  void SetValueWithoutNotify(float newValue);
  // 0 at minValue, 1 at maxValue; 0 when the range is empty.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

  // The pointer sets the value where it is along the slider's rectangle, left to right.
  void OnPointerDown(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;

 private:
  void FollowPointer(Vector2 screenPoint);
  float Constrain(float candidate) const;
  bool Assign(float newValue);  // true when the value changed
};

}  // namespace engine
