/*
 * Reads the clocks of World::Current() anew on each call and keeps no state of its own, so the
 * results follow whichever world is current.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

float Time::DeltaTime() {
  const TimeState& time = World::Current().GetTime();
  return static_cast<float>(time.inFixedStep ? time.fixedDeltaTime : time.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(World::Current().GetTime().unscaledDeltaTime); }
double Time::GameTime() { return World::Current().GetTime().gameTime; }
double Time::RealTime() { return World::Current().GetTime().realTime; }
float Time::Scale() { return static_cast<float>(World::Current().GetTime().timeScale); }
// NaN also becomes 0, because NaN > 0 is false; the scale therefore stays at or above 0.
void Time::SetScale(float scale) { World::Current().GetTime().timeScale = scale > 0 ? scale : 0; }
float Time::FixedDeltaTime() { return static_cast<float>(World::Current().GetTime().fixedDeltaTime); }
std::uint64_t Time::FrameCount() { return World::Current().GetTime().frameCount; }

}  // namespace engine
