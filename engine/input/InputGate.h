// InputGate: held by a full-screen layer over the game (an ad) while it is up, as
// a phone's platform holds back an app behind a full-screen ad. While a gate is
// held the game reads no keys, mouse buttons, mouse movement, wheel or touches,
// and pointer events reach only the holder's own objects. Whatever is held down
// while a gate is up (pressed before it or under it) stays unseen until it is let
// go, so the key that closes the ad never reaches the game. The holder reads its
// own input through an InputGate::Pass. Relies on engine/core only.
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class InputGate {
 public:
  explicit InputGate(SceneObject& holder);
  ~InputGate();
  InputGate(const InputGate&) = delete;
  InputGate& operator=(const InputGate&) = delete;

  static bool IsHeld();
  // The object of the gate held last; nullptr when none is held or its object is gone.
  static SceneObject* Holder();
  // `object` is the holder or lies under it; anything is admitted while no gate is held.
  static bool Admits(const SceneObject* object);
  // A gate is held and the reader has no pass: the game's reads come back empty.
  static bool Blocks();
  static bool Passing();

  // While one lives, input reads see through every gate: the holder's own input.
  class Pass {
   public:
    Pass();
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;
  };

 private:
  Ref<SceneObject> _holder;
};

}  // namespace engine
