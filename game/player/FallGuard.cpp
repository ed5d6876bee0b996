#include "game/player/FallGuard.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void FallGuard::Describe(engine::ClassBuilder<FallGuard>& c) {
  c.Field("LowestFloor", &FallGuard::LowestFloor).Field("FallDistance", &FallGuard::FallDistance);
}

void FallGuard::Start() { _startPoint = GetTransform().Position(); }

void FallGuard::Update() {
  engine::Transform& transform = GetTransform();
  if (transform.Position().y >= LowestFloor - FallDistance) return;
  engine::Log::Warning("FallGuard: '", Name(), "' fell out of the level (height ", transform.Position().y,
                       "); back to its start point");
  transform.SetPosition(_startPoint);
}
