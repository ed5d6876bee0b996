#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <vector>

#include "engine/audio/AudioClasses.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Core.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;

std::shared_ptr<const AudioClip> Constant(float value, double seconds, const char* name) {
  const int rate = SilentAudioDevice::DEFAULT_RATE;
  // Made at the silent device's default rate, so a length in seconds becomes seconds * rate
  // samples.
  return std::make_shared<AudioClip>(name, rate, 1,
                                     std::vector<float>(static_cast<std::size_t>(seconds * rate), value));
}

class AudioSourceTest : public testing::Test {
 protected:
  AudioSourceTest() {
    RegisterAudioClasses();
    source = world.CreateObject("Speaker").AddComponent<AudioSource>();
    // Off, so that a test hears only what it starts itself; the test about enabling turns it on
    // again.
    source->playOnAwake = false;
  }
  // The master volume is static, so a change would carry over into the next test.
  ~AudioSourceTest() override { AudioMixer::SetMasterVolume(1); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  // Reading the output mixes one real frame, which also moves the voices on by that frame.
  float Output() {
    float frame[AudioMixer::CHANNELS];
    audio.Mixer()->Mix(frame, 1);
    return frame[0];
  }

  World world;
  // Built from world, so it must come after it here and be destroyed before it.
  AudioSystem audio{world};
  AudioSource* source = nullptr;
  // The name tells its length; its samples are all 0.2, low enough that the voices added up below
  // stay under the clamp at 1.
  std::shared_ptr<const AudioClip> half = Constant(0.2f, 0.5, "half");  // 0.5 s
};

}  // namespace

TEST_F(AudioSourceTest, ItsClipPlaysForItsLengthInFrameTimeEvenWhilePaused) {
  source->clip = half;
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  world.GetTime().timeScale = 0;  // the pause menu stops game time, not sound
  Frames(15);
  EXPECT_NEAR(source->Time(), 0.25, 1e-3);
  // 29 frames in all are just short of the clip's 0.5 s, and the next one reaches it.
  Frames(14);
  EXPECT_TRUE(source->IsPlaying());
  Frames(1);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->Time(), 0.0);
}

TEST_F(AudioSourceTest, PlayRestartsItsClipWhileOneShotsOverlapAndOutliveStop) {
  source->clip = half;
  source->Play();
  Frames(20);
  // Restarting replaces the source's own voice, so the count below is three: this one and two
  // one-shots.
  source->Play();
  EXPECT_NEAR(source->Time(), 0.0, 1e-9) << "Play starts the clip over";
  source->PlayOneShot(half, 0.5f);
  source->PlayOneShot(half, 0.5f);
  EXPECT_EQ(source->VoicesPlaying(), 3);
  // Each one-shot gives 0.2 * 0.5 = 0.1, for a sum of 0.4.
  EXPECT_FLOAT_EQ(Output(), 0.2f + 0.1f + 0.1f);
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->VoicesPlaying(), 2) << "one-shots are not the source's clip";
  // Half a second is the one-shots' whole length, so they end by themselves.
  Frames(30);
  EXPECT_EQ(source->VoicesPlaying(), 0);
}

TEST_F(AudioSourceTest, VolumeAndPitchChangesReachSoundingVoicesAtTheNextFrame) {
  source->clip = half;
  source->loop = true;
  source->Play();
  source->PlayOneShot(half, 0.5f);
  // Set after both voices have started, so the values must reach voices already sounding.
  source->volume = 0.5f;
  source->pitch = 2;
  Frames(1);
  // The clip gives 0.2 * 0.5 = 0.1; the one-shot has its own 0.5 on top, which makes 0.05.
  EXPECT_FLOAT_EQ(Output(), 0.1f + 0.05f);
  Frames(15);  // 0.25 s at double speed plays the one-shot's whole 0.5 s
  EXPECT_EQ(source->VoicesPlaying(), 1);
  EXPECT_TRUE(source->IsPlaying()) << "a looping clip goes round";
}

TEST_F(AudioSourceTest, SwitchingTheSourceOffSilencesEverythingAndPlayOnAwakePlaysOnEnable) {
  source->clip = half;
  source->playOnAwake = true;
  source->PlayOneShot(half);
  // Switching off also cuts the one-shot, unlike Stop, which leaves one-shots to finish.
  source->Object().SetActive(false);
  EXPECT_EQ(audio.Mixer()->PlayingCount(), 0);
  source->Object().SetActive(true);
  EXPECT_TRUE(source->IsPlaying());
  world.Destroy(&source->Object());
  Frames(1);
  EXPECT_EQ(audio.Mixer()->PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MissingClipsAndAMissingAudioSystemAreLoggedNotFatal) {
  LogCapture log;
  source->Play();
  source->PlayOneShot(AudioClipRef());
  // One error for a source without a clip and one for an empty reference.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);

  World bare;  // no audio system in this one
  auto* lonely = bare.CreateObject("Lonely").AddComponent<AudioSource>();
  // With a clip set, the lack of an audio system is the only reason left for silence.
  lonely->clip = half;
  lonely->Play();
  lonely->PlayOneShot(half);
  EXPECT_FALSE(lonely->IsPlaying());
  EXPECT_EQ(lonely->VoicesPlaying(), 0);
  // Two calls without a system may log one warning between them at most.
  EXPECT_LE(log.Count(LogLevel::Warning), 1);
}

TEST(AudioClipLibraryTest, ContentNamesClipsThatMustExistAndAreReadOnce) {
  RegisterAudioClasses();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "rilo-audio-library-test";
  std::filesystem::create_directories(root / "audio");
  std::filesystem::copy_file(std::filesystem::path(RILO_SOURCE_DIR) / "content" / "audio" / "coin.ogg",
                             root / "audio" / "coin.ogg", std::filesystem::copy_options::overwrite_existing);
  std::ofstream(root / "audio" / "broken.wav") << "not a wave";
  AudioClipLibrary& library = AudioClipLibrary::Main();
  library.SetFolder(root / "audio");

  World world;
  AudioSystem audio(world);
  ContentLibrary content(root);
  LogCapture log;
  EXPECT_FALSE(content.LoadSceneText(
      world, R"({"objects": [{"name": "S", "components": [{"class": "AudioSource", "fields": {"clip": "nope"}}]}]})",
      "missing.json"));
  EXPECT_TRUE(log.Contains("no audio clip 'nope'"));
  ASSERT_TRUE(content.LoadSceneText(world, R"({"objects": [{"name": "S", "components": [
      {"class": "AudioSource", "fields": {"clip": "coin", "volume": 0.5, "loop": true, "playOnAwake": true}}]}]})",
                                    "coin.json"));
  auto* source = world.Find("S")->GetComponent<AudioSource>();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(library.Find("coin", audio.SampleRate()), library.Find("coin", audio.SampleRate()));

  log.Clear();
  source->PlayOneShot("broken");
  source->PlayOneShot("broken");
  EXPECT_EQ(log.Count("broken.wav"), 1) << "a damaged clip is reported once";
  EXPECT_EQ(source->VoicesPlaying(), 1);
  library.SetFolder({});
  std::filesystem::remove_all(root);
}

TEST(AudioClipLibraryTest, ASourceKeepsItsClipAtItsOwnRateAndPlaysItAtItsOwnSpeed) {
  RegisterAudioClasses();
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "rilo-audio-own-rate-test";
  std::filesystem::create_directories(root / "audio");
  std::filesystem::copy_file(std::filesystem::path(RILO_SOURCE_DIR) / "content" / "audio" / "coin.ogg",
                             root / "audio" / "coin.ogg", std::filesystem::copy_options::overwrite_existing);
  AudioClipLibrary& library = AudioClipLibrary::Main();
  library.SetFolder(root / "audio");

  World world;
  AudioSystem audio(world);
  ContentLibrary content(root);
  ASSERT_TRUE(content.LoadSceneText(world, R"({"objects": [{"name": "S", "components": [
      {"class": "AudioSource", "fields": {"clip": "coin", "playOnAwake": true}}]}]})",
                                    "coin.json"));
  auto* source = world.Find("S")->GetComponent<AudioSource>();
  ASSERT_TRUE(source->IsPlaying());
  const std::shared_ptr<const AudioClip> own = library.Find("coin", 0);
  ASSERT_NE(own, nullptr);
  ASSERT_NE(own->SampleRate(), audio.SampleRate()) << "the clip must differ from the device for this to tell";
  int voices = 0;
  audio.Mixer()->Visit([&](const VoiceView& voice) {
    ++voices;
    EXPECT_EQ(voice.clip, own) << "the decoded clip itself plays, not a copy stretched to the device's rate";
  });
  EXPECT_EQ(voices, 1);

  const double length = static_cast<double>(own->Frames()) / own->SampleRate();
  const int frames = static_cast<int>(length / FRAME);  // the last whole frame before its end
  for (int i = 0; i < frames; ++i) world.Frame(FRAME);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_NEAR(source->Time(), frames * FRAME, 1e-3) << "seconds of the clip, not of the device";
  world.Frame(FRAME);
  EXPECT_FALSE(source->IsPlaying());
  library.SetFolder({});
  std::filesystem::remove_all(root);
}

namespace {

// A device that only notes where it was told the listener is.
class ListeningDevice final : public AudioDevice {
 public:
  std::string_view Name() const override { return "listening"; }
  int SampleRate() const override { return SilentAudioDevice::DEFAULT_RATE; }
  void Connect(AudioMixer*) override {}
  void SetListener(const ListenerPose& pose) override { poses.push_back(pose); }
  std::vector<ListenerPose> poses;
};

}  // namespace

TEST(AudioSpaceTest, ASpatialSourceIsHeardWhereItsObjectIsNowAndTheListenerIsAskedEveryFrame) {
  RegisterAudioClasses();
  World world;
  auto device = std::make_unique<ListeningDevice>();
  ListeningDevice& heard = *device;
  AudioSystem audio(world, std::move(device));
  std::optional<ListenerPose> camera = ListenerPose{{1, 2, 3}};
  audio.SetListenerFinder([&] { return camera; });

  SceneObject& walker = world.CreateObject("Walker");
  auto* source = walker.AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->spatial = true;
  source->minDistance = 2;
  source->clip = Constant(0.5f, 5, "steps");
  source->loop = true;
  source->Play();
  source->PlayOneShot(Constant(0.5f, 5, "shout"));
  for (const Vector3 at : {Vector3{-4, 0, 0}, Vector3{0, 0, 7}}) {
    walker.GetTransform().SetPosition(at);
    world.Frame(FRAME);
    int voices = 0;
    audio.Mixer()->Visit([&](const VoiceView& voice) {
      ++voices;
      EXPECT_TRUE(voice.settings.spatial) << voice.clip->Name();
      EXPECT_EQ(voice.settings.position, at) << voice.clip->Name() << ", one-shots too";
      EXPECT_FLOAT_EQ(voice.settings.minDistance, 2);
    });
    EXPECT_EQ(voices, 2);
  }
  ASSERT_EQ(heard.poses.size(), 2u);
  EXPECT_EQ(heard.poses.back().position, (Vector3{1, 2, 3}));
  camera.reset();  // no camera this frame: the last pose stays
  world.Frame(FRAME);
  EXPECT_EQ(heard.poses.size(), 2u);
  EXPECT_EQ(audio.Listener().position, (Vector3{1, 2, 3}));
}
