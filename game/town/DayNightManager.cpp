#include "game/town/DayNightManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"

using engine::Log;

namespace {

constexpr float NOON = DayNightManager::SECONDS_PER_DAY / 2;
constexpr float SUN_BRIGHTNESS = 1.8f;  // the sun's intensity is this less the darkness
constexpr engine::Color DAY_AMBIENCE{1, 1, 1, 1};

engine::SettingsStore& Store() { return engine::SettingsStore::Main(); }

}  // namespace

void DayNightManager::Describe(engine::ClassBuilder<DayNightManager>& c) {
  c.Field("SunTransform", &DayNightManager::SunTransform)
      .Field("Sun", &DayNightManager::Sun)
      .Field("timetext", &DayNightManager::timetext)
      .Field("daytext", &DayNightManager::daytext)
      .Field("ambienceColorNight", &DayNightManager::ambienceColorNight)
      .Field("speed", &DayNightManager::speed)
      .Field("sunRiseHour", &DayNightManager::sunRiseHour)
      .Field("sunSetHour", &DayNightManager::sunSetHour)
      .Field("skyboxMaterial", &DayNightManager::skyboxMaterial)
      .Field("lights", &DayNightManager::lights)
      .Field("EventToInvokeWhenSunRise", &DayNightManager::EventToInvokeWhenSunRise)
      .Field("EventToInvokeWhenSunSet", &DayNightManager::EventToInvokeWhenSunSet)
      .Field("driveClock", &DayNightManager::driveClock)
      .Field("startHour", &DayNightManager::startHour)
      .State("time", &DayNightManager::time)
      .State("currenttime", [](const DayNightManager& m) { return m.currenttime.count(); })
      .State("day", &DayNightManager::day)
      .State("intensity", &DayNightManager::intensity)
      .State("isDark", &DayNightManager::isDark)
      .State("hour", &DayNightManager::hour)
      .State("minutes", &DayNightManager::minutes)
      .Method("Sleep", &DayNightManager::Sleep)
      .Method("ChangeTime", &DayNightManager::ChangeTime)
      .Method("IsDaylight", &DayNightManager::IsDaylight);
}

void DayNightManager::Awake() { Instance = this; }

void DayNightManager::Start() {
  if (engine::RenderSettings* sky = Sky()) {
    sky->SetSkyExposure(1);
    sky->SetAmbientIntensity(1);
  }
  KeepHoursInRange();
  time = (startHour >= 0 && startHour < 24 ? startHour : sunRiseHour) * SECONDS_PER_HOUR;
  day = Store().GetInt(std::string(DAY_KEY), 0);
  if (day < 0) {
    // Left in the store as it is: a bad row is reported, not overwritten by a guess.
    Log::Error("DayNightManager on '", Name(), "': stored \"Day\" is ", day, "; counting from 0");
    day = 0;
  }
  ShowDay();
  ShowClock();
}

// The clock only moves when a designer asks for it; otherwise it waits for the bed.
void DayNightManager::Update() {
  if (driveClock) ChangeTime();
}

void DayNightManager::Sleep() {
  // Midnight itself counts as after midnight: the clock's turn of the day already counted it.
  const bool afterMidnight = time >= 0 && time < sunRiseHour * SECONDS_PER_HOUR;
  if (!afterMidnight) CountNextDay();
  StoreDay();
  time = sunRiseHour * SECONDS_PER_HOUR;
  ShowDay();
  ShowClock();
  OnClearPlayerAim.Invoke();
}

void DayNightManager::ChangeTime() {
  const float frameTime = engine::Time::DeltaTime();
  time += frameTime * static_cast<float>(speed);
  // A speed from content may carry the clock anywhere; it is brought back onto the day.
  if (!std::isfinite(time)) time = 0;
  if (time < 0) time = std::fmod(time, SECONDS_PER_DAY) + SECONDS_PER_DAY;
  // Exactly 86400 is still the old day's last moment: midnight is counted once the
  // clock is past it, on this frame or the next.
  if (time > SECONDS_PER_DAY) {
    CountNextDay();
    time = std::fmod(time, SECONDS_PER_DAY);  // the rest of the frame belongs to the new day
    ShowDay();
    StoreDay();
  }
  ShowClock();

  intensity = 1 + std::abs(NOON - time) / NOON;
  if (Sun)
    Sun->SetIntensity(SUN_BRIGHTNESS - intensity);
  else
    ReportMissing("Sun");
  if (engine::RenderSettings* sky = Sky()) sky->SetSkyRotation(sky->skyRotation + frameTime * SKY_ROTATION_SPEED);

  const bool night = time < sunRiseHour * SECONDS_PER_HOUR || time > sunSetHour * SECONDS_PER_HOUR;
  if (night)
    FollowNight();
  else
    FollowDay();
}

bool DayNightManager::IsDaylight() const {
  return time > sunRiseHour * SECONDS_PER_HOUR && time < sunSetHour * SECONDS_PER_HOUR;
}

std::string DayNightManager::DayLabel(std::int32_t day) { return "DAY " + std::to_string(day); }

engine::RenderSettings* DayNightManager::Sky() const {
  return skyboxMaterial ? skyboxMaterial.Get() : engine::RenderSettings::Current();
}

void DayNightManager::ShowDay() {
  if (daytext)
    daytext->SetText(DayLabel(day));
  else
    ReportMissing("daytext");
}

// A counter read from the store may already stand at the top; it stays there.
void DayNightManager::CountNextDay() {
  if (day < std::numeric_limits<std::int32_t>::max()) ++day;
}

void DayNightManager::StoreDay() {
  Store().SetInt(std::string(DAY_KEY), day);
  Store().Save();
}

// Hours come from content: one outside a day would put the clock, and its face, off the dial.
void DayNightManager::KeepHoursInRange() {
  const auto keep = [&](float& hours, float fallback, const char* field) {
    if (std::isfinite(hours) && hours >= 0 && hours <= 24) return;
    Log::Error("DayNightManager on '", Name(), "': field '", field, "' is ", hours, ", not an hour of 0 to 24; ",
               fallback, " is used");
    hours = fallback;
  };
  keep(sunRiseHour, 8, "sunRiseHour");
  keep(sunSetHour, 20, "sunSetHour");
}

// The face shows the clock within one day; it reads a copy and never moves the clock,
// or a frame landing on midnight itself would lose the turn of the day.
void DayNightManager::ShowClock() {
  float shown = std::isfinite(time) ? std::fmod(time, SECONDS_PER_DAY) : 0;
  if (shown < 0) shown += SECONDS_PER_DAY;
  currenttime = std::chrono::duration<float>(shown);
  const auto totalMinutes = static_cast<std::int32_t>(shown / 60);
  hour = totalMinutes / 60 % 24;
  minutes = totalMinutes % 60;
  if (!timetext) return;  // a clock without a face is fine while nothing drives it
  char label[8];
  std::snprintf(label, sizeof label, "%02d:%02d", static_cast<int>(hour), static_cast<int>(minutes));
  timetext->SetText(label);
}

// Night: the sky darkens towards the sun, the ambience towards its night colour.
void DayNightManager::FollowNight() {
  if (engine::RenderSettings* sky = Sky()) {
    // A light below zero would darken what it shines on; the sun goes out at 0 instead.
    const float sunIntensity = std::max(0.0f, SUN_BRIGHTNESS - intensity);
    sky->SetSkyExposure(engine::math::Lerp(sky->skyExposure, sunIntensity, LIGHT_BLEND));
    sky->SetAmbientColor(engine::Color::Lerp(sky->ambientColor, ambienceColorNight, LIGHT_BLEND));
  }
  if (isDark) return;
  SwitchLamps(true);
  isDark = true;
  EventToInvokeWhenSunSet.Invoke();
}

void DayNightManager::FollowDay() {
  if (engine::RenderSettings* sky = Sky()) {
    sky->SetSkyExposure(engine::math::Lerp(sky->skyExposure, 1, LIGHT_BLEND));
    sky->SetAmbientColor(engine::Color::Lerp(sky->ambientColor, DAY_AMBIENCE, LIGHT_BLEND));
  }
  if (!isDark) return;
  SwitchLamps(false);
  isDark = false;
  EventToInvokeWhenSunRise.Invoke();
  OnClearPlayerAim.Invoke();
}

void DayNightManager::SwitchLamps(bool on) {
  for (std::size_t i = 0; i < lights.size(); ++i) {
    if (lights[i])
      lights[i]->SetEnabled(on);
    else
      ReportMissing("lights[" + std::to_string(i) + "]");
  }
}

void DayNightManager::ReportMissing(const std::string& field) {
  if (!_reportedMissing.insert(field).second) return;
  Log::Error("DayNightManager on '", Name(), "': ", field, " is not set; skipped");
}
