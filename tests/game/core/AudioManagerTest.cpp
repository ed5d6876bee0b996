#include "game/core/AudioManager.h"
#include "tests/game/core/SoundFixture.h"

using namespace engine;

namespace {

class AudioManagerTest : public SoundFixture {
 protected:
  AudioManagerTest() {
    SceneObject& object = world.CreateObject("Sounds");
    source = object.AddComponent<AudioSource>();
    // Keeps the source silent until the manager plays something.
    source->playOnAwake = false;
    // The fixture hands the manager no source; it uses the AudioSource on its own object, so the
    // two must sit together.
    manager = object.AddComponent<AudioManager>();
    Frames(1);
  }

  AudioSource* source = nullptr;
  AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioManagerTest, EachOperationPlaysItsClipOnceAtTheVolumeOfItsStyle) {
  using Play = void (AudioManager::*)();
  const struct {
    const char* name;
    // Pointers to members let each row name a clip field together with the method that should play
    // it, so a method playing the wrong clip finds its own field unset.
    AudioClipRef AudioManager::*clip;
    Play play;
    float volume;
  } cases[] = {
      {"coin", &AudioManager::audioClip_Coin, &AudioManager::Play_audioClip_Coin, 0.5f},
      {"mana", &AudioManager::audioClip_Mana, &AudioManager::Play_audioClip_Mana, 0.5f},
      {"eat", &AudioManager::audioClip_Eat, &AudioManager::Play_audioClip_Eat, 0.5f},
      {"drink", &AudioManager::audioClip_Drink, &AudioManager::Play_audioClip_Drink, 0.5f},
      {"whistle", &AudioManager::audioClip_Whistle, &AudioManager::Play_audioClip_Whistle, 0.5f},
      {"cloth", &AudioManager::audioClip_ClothUp, &AudioManager::Play_audioClip_ClothUp, 0.5f},
      {"knife", &AudioManager::audioClip_Nozh_Vege, &AudioManager::Play_audioClip_Nozh_Vege, 0.5f},
      {"door open", &AudioManager::Door_Wooden_Open, &AudioManager::Play_Door_Wooden_Open, 0.05f},
      {"door close", &AudioManager::Door_Close, &AudioManager::Play_Door_Close, 0.05f},
      {"door unlock", &AudioManager::Door_UnLock, &AudioManager::Play_Door_UnLock, 0.05f},
      {"door rattle", &AudioManager::Door_TryOpen, &AudioManager::Play_Door_TryOpen, 0.05f},
      {"completed", &AudioManager::audioClip_ObjectiveCompleted, &AudioManager::Play_ObjectiveCompleted, 1},
      {"assigned", &AudioManager::audioClip_ObjectiveAssigned, &AudioManager::Play_ObjectiveAssigned, 1},
      {"maintained", &AudioManager::Audio_PressAndHoldMaintainDone, &AudioManager::Play_Audio_PressAndHoldMaintainDone,
       1},
      {"cabinet", &AudioManager::Audio_Cabinet_Open, &AudioManager::Play_Audio_Cabinet_Open, 1},
      {"drawer", &AudioManager::Audio_Drawer_Open, &AudioManager::Play_Audio_Drawer_Open, 1},
      {"breathing", &AudioManager::Audio_Breathing, &AudioManager::Play_Audio_Breathing, 1},
      {"note", &AudioManager::Note_Reading, &AudioManager::Play_Note_Reading, 1},
      {"item close", &AudioManager::Item_Close, &AudioManager::Play_Item_Close, 1},
      {"grab", &AudioManager::Item_Grab, &AudioManager::Play_Item_Grab, 1},
      {"jump", &AudioManager::Audio_Jump, &AudioManager::Play_Jump, 1},
  };
  for (const auto& c : cases) {
    // Ends the sound of the row before, so that voices and output belong to this row alone.
    audio.Mixer()->StopAll();
    AudioManager& sounds = *manager;
    sounds.*c.clip = Constant(0.8f, 0.5, c.name);
    (sounds.*c.play)();
    EXPECT_EQ(source->VoicesPlaying(), 1) << c.name;
    EXPECT_FALSE(source->IsPlaying()) << c.name << " is a one-shot, not the source's clip";
    // A coin should give 0.8 * 0.5 = 0.4 and an opening door 0.8 * 0.05 = 0.04.
    EXPECT_NEAR(Output(), 0.8f * c.volume, 1e-6f) << c.name;
  }
}

TEST_F(AudioManagerTest, TwoCoinsInOneFrameBothSound) {
  // A quarter second is 15 frames here, so both voices must still be alive after 14 frames and
  // gone after the next one.
  manager->audioClip_Coin = Constant(0.3f, 0.25);
  manager->Play_audioClip_Coin();
  manager->Play_audioClip_Coin();
  EXPECT_EQ(source->VoicesPlaying(), 2);
  // Two equal one-shots add up: 2 * 0.3 * 0.5 = 0.3.
  EXPECT_NEAR(Output(), 2 * 0.3f * 0.5f, 1e-6f);
  Frames(14);
  EXPECT_EQ(source->VoicesPlaying(), 2);
  Frames(1);
  EXPECT_EQ(source->VoicesPlaying(), 0);
}

TEST_F(AudioManagerTest, AToolSoundAskedForEveryQuarterSecondIsNotRestartedUntilItEnds) {
  manager->audioClip_Reparing = Constant(0.4f, 1.0, "repairing");
  manager->audioClip_Building = Constant(0.6f, 1.0, "building");
  manager->Play_audioClip_Coin();  // unset: logged, and no reason to hold the tool back
  // Two seconds long, so this one-shot outlasts the four quarter seconds below. It must neither
  // block the tool sound nor be cut off by it.
  manager->audioClip_Coin = Constant(0.1f, 2.0);
  manager->Play_audioClip_Coin();
  // Starts below zero so that the first position, which may be 0, still counts as later.
  double last = -1;
  for (int step = 0; step < 4; ++step) {
    manager->Play_Audio_Reparing();
    manager->Play_Audio_Building();  // another tool's sound waits too
    EXPECT_TRUE(source->IsPlaying());
    // The position has to grow from step to step; a restart would set it back towards zero.
    EXPECT_GT(source->Time(), last) << "restarted at step " << step;
    last = source->Time();
    Frames(15);
  }
  // Four steps of 15 frames make up the clip's full second. Only now may another tool's sound take
  // the source.
  EXPECT_FALSE(source->IsPlaying()) << "a one-second clip has ended after four quarter seconds";
  manager->Play_Audio_Building();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->clip.name, "building");
  // Building sounds at its full 0.6, and the coin adds 0.1 * 0.5 = 0.05.
  EXPECT_NEAR(Output(), 0.6f + 0.05f, 1e-6f);

  manager->Stop_Audio_Cleaning();  // stops whichever tool sounds
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->VoicesPlaying(), 1) << "the coin plays on";
}

TEST_F(AudioManagerTest, JumpPlaysAtPitchOneAndPaperCreasePicksEveryClip) {
  // Stands for a pitch left over from an earlier sound, which a jump has to reset.
  source->pitch = 1.4f;
  manager->Audio_Jump = Constant(0.5f, 0.5);
  manager->Play_Jump();
  EXPECT_FLOAT_EQ(source->pitch, 1.0f);

  const float values[] = {0.1f, 0.2f, 0.3f};
  // Each clip gets its own level, so the output alone tells which one was picked.
  for (float value : values) manager->audioClip_PaperCrease.push_back(Constant(value, 0.2));
  // A fixed seed makes the 300 picks the same on every run, so the counts below cannot fail by
  // chance.
  Random::Seed(7);
  int counts[3] = {};
  for (int i = 0; i < 300; ++i) {
    // Without this, clips of 0.2 s from earlier picks would still sound and their levels would add
    // up to none of the three.
    audio.Mixer()->StopAll();
    manager->Play_audioClip_PaperCrease();
    const float heard = Output();
    for (int k = 0; k < 3; ++k)
      if (std::abs(heard - values[k]) < 1e-4f) ++counts[k];
  }
  // An even choice gives about 100 each; 70 leaves room for chance but fails if a clip at either
  // end of the list is hardly ever picked.
  for (int k = 0; k < 3; ++k) EXPECT_GT(counts[k], 70) << "clip " << k;
  // A full 300 means that no pick was silent and none gave a level outside the three.
  EXPECT_EQ(counts[0] + counts[1] + counts[2], 300);
}

TEST_F(AudioManagerTest, StoresItselfAndSkipsWithAnErrorWhatTheSceneLeftOut) {
  EXPECT_EQ(AudioManager::Instance.Get(), manager);
  LogCapture log;
  // The list of clips is empty here, so the method must log and return before picking an index.
  manager->Play_audioClip_PaperCrease();
  manager->Play_Door_Close();
  EXPECT_TRUE(log.Contains("audioClip_PaperCrease"));
  EXPECT_TRUE(log.Contains("Door_Close"));

  SceneObject& bare = world.CreateObject("NoSource");
  auto* lonely = bare.AddComponent<AudioManager>();
  Frames(1);
  EXPECT_EQ(AudioManager::Instance.Get(), lonely) << "the last one created wins";
  log.Clear();
  lonely->audioClip_Coin = Constant(0.5f, 0.1);
  lonely->Play_audioClip_Coin();
  lonely->Play_Jump();
  lonely->Play_Audio_Reparing();
  lonely->Stop_Audio_Reparing();
  // Four calls and one error from each: two one-shots, one tool sound and the stop. Play_Jump
  // lacks its clip as well as the source, yet logs only once.
  EXPECT_EQ(log.Count(LogLevel::Error), 4);
  EXPECT_TRUE(log.Contains("audioSource"));
  world.Destroy(&bare);
  Frames(1);
  // The first manager still exists, but Instance does not fall back to it once the recorded one is
  // destroyed.
  EXPECT_EQ(AudioManager::Instance.Get(), nullptr);
}

TEST_F(AudioManagerTest, ADoorSoundsFromTheDoorAtTheVolumeOfADoor) {
  using PlayAt = void (*)(AudioManager&, Vector3);
  const struct {
    const char* name;
    AudioClipRef AudioManager::*clip;
    PlayAt play;
  } cases[] = {
      {"door open", &AudioManager::Door_Wooden_Open,
       [](AudioManager& m, Vector3 at) { m.Play_Door_Wooden_Open_At(at); }},
      {"door close", &AudioManager::Door_Close, [](AudioManager& m, Vector3 at) { m.Play_Door_Close_At(at); }},
      {"door unlock", &AudioManager::Door_UnLock, [](AudioManager& m, Vector3 at) { m.Play_Door_UnLock_At(at); }},
      {"door rattle", &AudioManager::Door_TryOpen, [](AudioManager& m, Vector3 at) { m.Play_Door_TryOpen_At(at); }},
  };
  const Vector3 door{4, 1, -7};
  AudioManager& sounds = *manager;
  for (const auto& c : cases) {
    audio.Mixer()->StopAll();
    sounds.*c.clip = Constant(0.8f, 0.5, c.name);
    c.play(sounds, door);
    EXPECT_EQ(source->VoicesPlaying(), 0) << c.name << " is not the manager's own, which is heard everywhere";
    int voices = 0;
    audio.Mixer()->Visit([&](const VoiceView& voice) {
      ++voices;
      EXPECT_TRUE(voice.settings.spatial) << c.name;
      EXPECT_EQ(voice.settings.position, door) << c.name;
      EXPECT_FLOAT_EQ(voice.settings.volume, 0.05f) << c.name;
    });
    EXPECT_EQ(voices, 1) << c.name;
  }
  LogCapture log;
  manager->Door_Close = AudioClipRef();
  manager->Play_Door_Close_At(door);
  EXPECT_TRUE(log.Contains("Door_Close")) << "an unset clip is named, not played";
}
