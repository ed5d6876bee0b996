#include "game/hud/FloatingArrow.h"

#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void FloatingArrow::Describe(engine::ClassBuilder<FloatingArrow>& c) {
  c.Field("floatDistance", &FloatingArrow::floatDistance).Field("floatDuration", &FloatingArrow::floatDuration);
}

void FloatingArrow::Start() {
  const engine::Vector3 top = GetTransform().Position() + engine::Vector3::Up() * floatDistance;
  engine::Tween::Move(Object(), top, floatDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}
