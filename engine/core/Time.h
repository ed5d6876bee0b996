// The clocks of the current world. Game time advances by frame time x time
// scale; real time by frame time alone. The fixed step is 0.02 s of game time.
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
  double gameTime = 0;                  // seconds of game time since the world began
  double realTime = 0;                  // seconds of real (unscaled) time
  double deltaTime = 0;                 // game seconds of this frame
  double unscaledDeltaTime = 0;         // real seconds of this frame
  double timeScale = 1;                 // [>= 0]; 0 stops game time
  double fixedDeltaTime = 0.02;         // seconds of game time per fixed step
  double fixedTime = 0;                 // game time at the current fixed step
  double maximumDeltaTime = 1.0 / 3.0;  // a longer frame (a stall) counts as this long
  double accumulator = 0;
  std::uint64_t frameCount = 0;
  std::uint64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

// Static view of the current world's clocks, for game code.
class Time {
 public:
  static float DeltaTime();  // the fixed step while inside one
  static float UnscaledDeltaTime();
  static double GameTime();
  static double RealTime();
  static float Scale();
  static void SetScale(float scale);  // negative values count as 0
  static float FixedDeltaTime();
  static std::uint64_t FrameCount();
};

}  // namespace engine
