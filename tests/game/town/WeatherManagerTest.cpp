#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "game/town/WeatherManager.h"
#include "tests/game/GameFixture.h"

using namespace engine;

namespace {

class Weather : public GameFixture {
 protected:
  // The time scale is global and one test sets it to 0; left there, game time would stand still
  // for later tests in the process.
  ~Weather() override { Time::SetScale(1); }

  void Build(bool withRain = true) {
    Random::Seed(7);
    world.BeginCreationBatch();
    SceneObject& object = world.CreateObject("Weather");
    weather = object.AddComponent<WeatherManager>();
    if (withRain) {
      rain = world.CreateObject("Rain").AddComponent<ParticleSystem>();
      rain->playOnAwake = false;
      weather->rainParticleSystem = rain;
    }
    world.EndCreationBatch();
    Frames(1);
  }

  WeatherManager* weather = nullptr;
  ParticleSystem* rain = nullptr;
};

}  // namespace

TEST_F(Weather, TheWeatherIsRedrawnEveryIntervalOfGameTime) {
  Build();
  std::vector<double> redraws;  // seconds since start at which the timer restarted
  float last = weather->weatherChangeTimer;
  EXPECT_NEAR(last, 10 - FRAME, 1e-4);
  for (int frame = 1; frame <= 35 * 60; ++frame) {
    Frames(1);
    // The timer counts down, so a rise between two frames means it restarted. In 35 s that happens
    // near 10, 20 and 30.
    if (weather->weatherChangeTimer > last) redraws.push_back(frame * FRAME);
    last = weather->weatherChangeTimer;
  }
  ASSERT_EQ(redraws.size(), 3u);
  EXPECT_NEAR(redraws[0], 10, 2 * FRAME);
  EXPECT_NEAR(redraws[1], 20, 2 * FRAME);
  EXPECT_NEAR(redraws[2], 30, 2 * FRAME);

  Time::SetScale(0);  // paused: the weather waits too
  Seconds(20);
  EXPECT_FLOAT_EQ(weather->weatherChangeTimer, last);
}

TEST_F(Weather, OneDrawInFiveStartsTheRainAndTheOthersStopIt) {
  Build();
  int rainy = 0;
  int starts = 0;
  int stops = 0;
  bool wasRaining = rain->IsPlaying();
  for (int draw = 0; draw < 2000; ++draw) {
    weather->ChangeWeather();
    const bool raining = rain->IsPlaying();
    EXPECT_EQ(weather->IsRaining(), raining);
    rainy += raining;
    // Only changes are counted. With rain in a fifth of the draws, about 2000 * 0.2 * 0.8 = 320
    // starts are expected, well above the limit of 100.
    starts += raining && !wasRaining;
    stops += !raining && wasRaining;
    wasRaining = raining;
  }
  EXPECT_NEAR(rainy, 400, 80);
  EXPECT_GT(starts, 100);
  EXPECT_GT(stops, 100);
}

TEST_F(Weather, WithoutARainEffectTheWeatherSaysSoOnceAndGoesOn) {
  LogCapture log;
  Build(false);
  // Long enough for two redraws, at 10 s and 20 s, so a message repeated on each redraw would be
  // counted twice.
  Seconds(25);
  EXPECT_FALSE(weather->IsRaining());
  EXPECT_EQ(log.Count("'Weather': rainParticleSystem is not set"), 1);
  EXPECT_GT(weather->weatherChangeTimer, 0);
}

TEST_F(Weather, TheRainIsHeardWhileItFallsAndTheLoopGoesOnThroughRainyDraws) {
  Build();
  auto* sound = rain->Object().AddComponent<AudioSource>();
  sound->playOnAwake = false;
  sound->clip = AudioClipRef(std::shared_ptr<const AudioClip>(
      std::make_shared<AudioClip>("rain", 22050, 1, std::vector<float>(20 * 22050, 0.2f))));  // no wrap within the test
  weather->rainSound = sound;
  bool heardRain = false;
  for (int draw = 0; draw < 200; ++draw) {
    const bool wasSounding = sound->IsPlaying();
    const double before = sound->Time();
    Frames(3);
    weather->ChangeWeather();
    EXPECT_EQ(sound->IsPlaying(), rain->IsPlaying()) << "draw " << draw;
    if (wasSounding && sound->IsPlaying()) {
      EXPECT_GT(sound->Time(), before) << "more rain does not restart it";
    }
    heardRain = heardRain || sound->IsPlaying();
  }
  EXPECT_TRUE(heardRain);
  EXPECT_TRUE(sound->loop);
}
