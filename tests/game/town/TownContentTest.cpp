/*
 * Loads a scene from JSON text and checks that the clock and the rain work when their references
 * are written as paths and event bindings. A frame after loading starts the components, which are
 * then looked up in the world. The clock is moved to just before sunset, then just before sunrise,
 * and the weather is redrawn by hand until it rains.
 */
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/town/WeatherManager.h"
#include "tests/game/town/ClockFixture.h"

using namespace engine;

namespace {

// The clock and the rain as a scene writes them: references by path, lamps in a list,
// the sunset and sunrise bound to objects of the scene.
constexpr std::string_view SCENE = R"({"objects": [
  {"name": "RenderSettings", "components": [{"class": "RenderSettings"}]},
  {"name": "Sun", "components": [{"class": "Light", "fields": {"type": "Directional", "intensity": 0.4}}]},
  {"name": "StreetLamp", "components": [{"class": "Light", "fields": {"type": "Point"}, "enabled": false}]},
  {"name": "DaySky"},
  {"name": "HUD", "children": [{"name": "DayText", "components": [{"class": "Text"}]}]},
  {"name": "DayNightManager", "components": [{"class": "DayNightManager", "fields": {
    "Sun": "Sun", "SunTransform": "Sun", "skyboxMaterial": "RenderSettings", "daytext": "HUD/DayText",
    "lights": ["StreetLamp"], "sunRiseHour": 6, "sunSetHour": 20,
    "EventToInvokeWhenSunSet": [{"target": "DaySky", "method": "SetActive", "argument": false}],
    "EventToInvokeWhenSunRise": [{"target": "DaySky", "method": "SetActive", "argument": true}]}}]},
  {"name": "Weather", "components": [{"class": "WeatherManager", "fields": {
    "rainParticleSystem": "Weather/Rain", "weatherChangeInterval": 10}}],
   "children": [{"name": "Rain", "position": [0, 6, 0], "components": [{"class": "ParticleSystem", "fields": {
     "playOnAwake": false, "emissionRate": 400, "startSpeed": 6, "spreadAngle": 175, "gravity": 9.8,
     "startLifetime": 1.2, "startSize": 0.03, "endSize": 0.03, "startColor": [0.7, 0.75, 0.85, 0.6]}}]}]}
]})";

class TownContent : public ClockFixture {};

}  // namespace

TEST_F(TownContent, AScenesClockAndRainLoadAndFollowTheNight) {
  Random::Seed(3);
  ASSERT_TRUE(content.LoadSceneText(world, SCENE, "town.json"));
  Frames(1);
  // Build is not called here, so the inherited pointer is aimed at the loaded clock. LampsLit and
  // LampsOut read two lamps and this scene lists one, so the lamp is checked directly.
  clock = world.FindFirst<DayNightManager>();
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(DayNightManager::Instance.Get(), clock);
  EXPECT_EQ(world.Find("HUD/DayText")->GetComponent<Text>()->GetText(), "DAY 0");
  EXPECT_FLOAT_EQ(clock->time, 6 * 3600);

  SceneObject* daySky = world.Find("DaySky");
  ASSERT_NE(daySky, nullptr);
  Light* lamp = world.Find("StreetLamp")->GetComponent<Light>();
  EXPECT_FALSE(lamp->Enabled());
  clock->driveClock = true;
  // One frame moves the clock about 2.1 seconds (128 / 60), so 71999 crosses 72000. Sunset must
  // come first, or the sunrise step would have nothing to undo.
  clock->time = 20 * 3600 - 1;
  Frames(1);
  EXPECT_TRUE(lamp->Enabled());
  EXPECT_FALSE(daySky->ActiveSelf());
  clock->time = 6 * 3600 - 1;
  Frames(1);
  EXPECT_FALSE(lamp->Enabled());
  EXPECT_TRUE(daySky->ActiveSelf());

  WeatherManager* weather = world.FindFirst<WeatherManager>();
  ASSERT_NE(weather, nullptr);
  ParticleSystem* rain = world.Find("Weather/Rain")->GetComponent<ParticleSystem>();
  EXPECT_EQ(weather->rainParticleSystem.Get(), rain);
  bool rained = false;
  // At one rainy draw in five, 20 dry draws in a row have a chance of about one per cent; the
  // fixed seed makes the result repeatable.
  for (int i = 0; i < 20 && !rained; ++i) {
    weather->ChangeWeather();
    rained = rain->IsPlaying();
  }
  EXPECT_TRUE(rained);
  Seconds(1);
  EXPECT_FALSE(rain->Particles().empty());
}
