#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "game/companion/RiloNightSounds.h"
#include "tests/game/companion/CompanionFixture.h"

namespace {

using engine::Vector3;

// Her real night form, walked by hand across the floor, heard through the real clips.
class RiloNightSoundsTest : public CompanionFixture {
 protected:
  RiloNightSoundsTest() { engine::AudioClipLibrary::Main().SetFolder(content.Root() / "audio"); }
  ~RiloNightSoundsTest() override { engine::AudioClipLibrary::Main().SetFolder({}); }

  engine::SceneObject& Hunter(Vector3 at) {
    BuildScene({0, 0, -25}, WITH_RILO);
    return ShowLook("Crazy", at).Object();
  }
  // Moves her by `step` every frame for `seconds`, turning back each second so that
  // she stays on the floor, and counts the voices of `clip` that start on the way.
  int Started(engine::SceneObject& rilo, const std::string& clip, Vector3 step, double seconds) {
    audio.Mixer()->Visit([&](const engine::VoiceView& voice) { _seen.insert(voice.id); });  // begun before
    int started = 0;
    const int frames = static_cast<int>(seconds / FRAME + 0.5);
    for (int i = 0; i < frames; ++i) {
      rilo.GetTransform().Translate((i / 60) % 2 == 0 ? step : -step);
      Frames(1);
      audio.Mixer()->Visit([&](const engine::VoiceView& voice) {
        if (voice.clip->Name() == clip && _seen.insert(voice.id).second) ++started;
      });
    }
    return started;
  }

  std::set<engine::VoiceId> _seen;
};

TEST_F(RiloNightSoundsTest, HerStepsBreathAndGrowlComeFromWhereSheIs) {
  engine::SceneObject& rilo = Hunter({-6, 0, 0});
  std::set<std::string> heard;
  for (int i = 0; i < 240; ++i) {
    rilo.GetTransform().Translate({1.5f * static_cast<float>(FRAME), 0, 0});  // her walk
    Frames(1);
    audio.Mixer()->Visit([&](const engine::VoiceView& voice) {
      heard.insert(voice.clip->Name());
      EXPECT_TRUE(voice.settings.spatial) << voice.clip->Name();
      EXPECT_NEAR(Vector3::Distance(voice.settings.position, rilo.GetTransform().Position()), 0, 1e-4f)
          << voice.clip->Name() << " is heard where she stands, even as she walks";
    });
  }
  EXPECT_EQ(heard, (std::set<std::string>{"rilo_breath", "rilo_patrol", "rilo_step"}));
}

TEST_F(RiloNightSoundsTest, AStepEachStrideAndBreathsQuickerWhenSheRuns) {
  engine::SceneObject& rilo = Hunter({0, 0, 0});
  auto* sounds = rilo.GetComponent<RiloNightSounds>();
  ASSERT_NE(sounds, nullptr);
  ASSERT_NE(sounds->audioSource.Get(), nullptr);
  EXPECT_TRUE(sounds->audioSource->spatial) << "her source is placed on her";

  EXPECT_EQ(Started(rilo, "rilo_step", {}, 2), 0) << "standing still, she makes no steps";
  const float stride = sounds->stepLength;
  // 12.5 strides at a walk (1.5 m/s, a stride in 0.6 s).
  EXPECT_EQ(Started(rilo, "rilo_step", {stride / 24, 0, 0}, 12.5 * 24 * FRAME), 12);

  const double interval = sounds->breathInterval;
  EXPECT_EQ(Started(rilo, "rilo_breath", {0, 0, 1.5f * static_cast<float>(FRAME)}, 3 * interval), 3);
  EXPECT_EQ(Started(rilo, "rilo_breath", {0, 0, 3.5f * static_cast<float>(FRAME)}, 3 * interval), 6)
      << "running, she pants at half the interval";
}

}  // namespace
