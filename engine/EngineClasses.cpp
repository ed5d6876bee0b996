/*
 * Runs the registration function of each engine module behind a single call.
 */
#include "engine/EngineClasses.h"

#include "engine/anim/AnimClasses.h"
#include "engine/audio/AudioClasses.h"
#include "engine/nav/NavClasses.h"
#include "engine/physics/PhysicsClasses.h"
#include "engine/physics2d/Physics2DClasses.h"
#include "engine/render/RenderClasses.h"
#include "engine/ui/UiClasses.h"

namespace engine {

void RegisterEngineClasses() {
  // Initialising a local static runs the lambda once, even if several threads arrive together;
  // later calls skip it.
  static const bool registered = [] {
    RegisterUiClasses();
    RegisterRenderClasses();
    RegisterPhysicsClasses();
    RegisterPhysics2DClasses();
    RegisterNavClasses();
    RegisterAudioClasses();
    RegisterAnimClasses();
    return true;
  }();
  (void)registered;
}

}  // namespace engine
