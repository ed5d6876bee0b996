// DayNightManager: the simulation clock that the bed and the town consult, with
// the day counter kept under "Day". The clock stands still unless something
// drives ChangeTime (the designer switch driveClock does, once per frame), so in
// the story scenes it moves only when the player sleeps.
#pragma once

#include <chrono>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BoundEvent.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Light;
class RenderSettings;
class Text;
}  // namespace engine

class DayNightManager : public engine::Component {
 public:
  static inline engine::Ref<DayNightManager> Instance;  // the last one created
  // Raised when the player should let go of what they aim at (after sleeping, at
  // sunrise); the player's interaction listens.
  static inline engine::Event<> OnClearPlayerAim;

  static constexpr float SECONDS_PER_DAY = 86400;
  static constexpr float SECONDS_PER_HOUR = 3600;
  static constexpr std::string_view DAY_KEY = "Day";
  static constexpr float LIGHT_BLEND = 0.02f;        // share of the way to the target per step
  static constexpr float SKY_ROTATION_SPEED = 0.5f;  // degrees per second of frame time

  float time = 0;                                 // seconds of the day, 0 to 86400
  std::chrono::duration<float> currenttime{};     // `time` as a time span
  engine::Ref<engine::SceneObject> SunTransform;  // kept for the scene; the code does not use it
  engine::Ref<engine::Light> Sun;
  engine::Ref<engine::Text> timetext;
  engine::Ref<engine::Text> daytext;
  std::int32_t day = 0;
  float intensity = 0;  // darkness: 1 at noon, 2 at midnight
  engine::Color ambienceColorNight{0.1f, 0.1f, 0.2f, 1};
  std::int32_t speed = 128;                            // clock seconds per second of game time
  float sunRiseHour = 8;                               // hours [Limit: 0..24, below sunSetHour]
  float sunSetHour = 20;                               // hours [Limit: 0..24]
  engine::Ref<engine::RenderSettings> skyboxMaterial;  // the sky; the scene's own when unset
  bool isDark = false;
  std::vector<engine::Ref<engine::Light>> lights;  // lamps lit at night
  engine::BoundEvent<> EventToInvokeWhenSunRise;
  engine::BoundEvent<> EventToInvokeWhenSunSet;
  std::int32_t hour = 0;
  std::int32_t minutes = 0;
  bool driveClock = false;  // when set, the per-frame step runs ChangeTime
  float startHour = -1;     // where the clock stands when the scene opens; below 0: at sunrise

  static void Describe(engine::ClassBuilder<DayNightManager>& c);

  void Awake() override;
  void Start() override;
  void Update() override;

  // Ends the night: the day moves on (unless it is after midnight), is stored, and
  // the clock goes back to sunrise.
  void Sleep();
  // Advances the clock by one frame and follows it with the sky, the ambient light,
  // the sun and the night lamps.
  void ChangeTime();

  // True while `time` lies strictly between sunrise and sunset: the bed refuses then.
  bool IsDaylight() const;
  static std::string DayLabel(std::int32_t day);  // "DAY 3"

 private:
  engine::RenderSettings* Sky() const;
  void ShowDay();
  void CountNextDay();
  void StoreDay();
  void KeepHoursInRange();
  void ShowClock();
  void FollowNight();
  void FollowDay();
  void SwitchLamps(bool on);
  void ReportMissing(const std::string& field);

  std::set<std::string> _reportedMissing;  // each missing reference is logged once
};
