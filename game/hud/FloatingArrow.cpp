#include "game/hud/FloatingArrow.h"

#include "engine/anim/Tween.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

void FloatingArrow::Describe(engine::ClassBuilder<FloatingArrow>& c) {
  c.Field("floatDistance", &FloatingArrow::floatDistance).Field("floatDuration", &FloatingArrow::floatDuration);
}

// Only the height is tweened, above where its holder carries it now: an arrow over
// something that is moved about goes along with it.
void FloatingArrow::Start() {
  _restLocal = GetTransform().LocalPosition();
  engine::Tween::Of(
      *this, [this] { return _lift; }, [this](float height) { Lift(height); }, floatDistance, floatDuration)
      .SetEase(engine::Ease::InOutSine)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void FloatingArrow::Lift(float height) {
  _lift = height;
  engine::Transform& transform = GetTransform();
  const engine::Transform* holder = transform.Parent();
  const engine::Vector3 rest = holder ? holder->TransformPoint(_restLocal) : _restLocal;
  transform.SetPosition(rest + engine::Vector3::Up() * height);
}
