/*
 * Start records the body's position and makes FallDistance usable; Update then compares the height
 * with the limit each frame and moves a body below it back to that position.
 */
#include "game/player/FallGuard.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

void FallGuard::Describe(engine::ClassBuilder<FallGuard>& c) {
  c.Field("LowestFloor", &FallGuard::LowestFloor).Field("FallDistance", &FallGuard::FallDistance);
}

void FallGuard::Start() {
  _startPoint = GetTransform().Position();
  if (FallDistance <= 0) {
    // Otherwise a body standing on the floor would be put back every frame.
    engine::Log::Error("FallGuard on '", Name(), "': FallDistance ", FallDistance, " is not above 0; 20 is used");
    FallDistance = 20;
  }
}

void FallGuard::Update() {
  engine::Transform& transform = GetTransform();
  // With the defaults the limit is 0 - 20 = -20: a body at exactly -20 is left alone, one at -20.1
  // goes back.
  if (transform.Position().y >= LowestFloor - FallDistance) return;
  engine::Log::Warning("FallGuard: '", Name(), "' fell out of the level (height ", transform.Position().y,
                       "); back to its start point");
  transform.SetPosition(_startPoint);
}
