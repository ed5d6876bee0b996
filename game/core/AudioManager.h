// AudioManager: the scene's short sound effects by name, all through the one
// audio source on its object, so that callers need no clips of their own.
#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioClipRef.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ClassRegistry.h"
#include "engine/core/Math.h"

class AudioManager : public engine::Component {
 public:
  static inline engine::Ref<AudioManager> Instance;  // the last one created; empty once its scene is gone

  engine::Ref<engine::AudioSource> audioSource;  // taken from its own object at start
  engine::Ref<engine::AudioSource> footstepSource;
  engine::Ref<engine::AudioSource> ambienceSource;

  engine::AudioClipRef Door_Wooden_Open, Door_Close, Door_TryOpen, Door_UnLock;
  engine::AudioClipRef Item_Grab, Item_Close, Note_Reading;
  engine::AudioClipRef Audio_Breathing, Audio_Jump;
  engine::AudioClipRef Audio_Cabinet_Open, Audio_Drawer_Open;
  engine::AudioClipRef Audio_PressAndHoldMaintainDone;
  engine::AudioClipRef audioClip_ObjectiveCompleted, audioClip_ObjectiveAssigned;
  engine::AudioClipRef audioClip_Cleaning, audioClip_Reparing, audioClip_Building;
  std::vector<engine::AudioClipRef> audioClip_PaperCrease;
  engine::AudioClipRef audioClip_Whistle, audioClip_ClothUp, audioClip_Nozh_Vege, audioClip_Coin, audioClip_Eat,
      audioClip_Drink, audioClip_Mana;

  static void Describe(engine::ClassBuilder<AudioManager>& c);

  void Awake() override;
  void Start() override;

  // At half volume.
  void Play_audioClip_Coin();
  void Play_audioClip_Mana();
  void Play_audioClip_Eat();
  void Play_audioClip_Drink();
  void Play_audioClip_Whistle();
  void Play_audioClip_ClothUp();
  void Play_audioClip_Nozh_Vege();
  // Doors are recorded loud, so they play at a twentieth.
  void Play_Door_Wooden_Open();
  void Play_Door_Close();
  void Play_Door_UnLock();
  void Play_Door_TryOpen();
  // The same, heard from the door at `door` (world position), as loud as the above within a few metres.
  void Play_Door_Wooden_Open_At(engine::Vector3 door);
  void Play_Door_Close_At(engine::Vector3 door);
  void Play_Door_UnLock_At(engine::Vector3 door);
  void Play_Door_TryOpen_At(engine::Vector3 door);
  // At full volume.
  void Play_ObjectiveCompleted();
  void Play_ObjectiveAssigned();
  void Play_Audio_PressAndHoldMaintainDone();
  void Play_Audio_Cabinet_Open();
  void Play_Audio_Drawer_Open();
  void Play_Audio_Breathing();
  void Play_Note_Reading();
  void Play_Item_Close();
  void Play_Item_Grab();
  void Play_Jump();                   // at pitch 1, whatever a footstep left it at
  void Play_audioClip_PaperCrease();  // one of the clips, each equally likely
  // Tool sounds are the source's own clip, asked for at every work step: one that plays is not restarted.
  void Play_Audio_Cleaning();
  void Play_Audio_Reparing();
  void Play_Audio_Building();
  void Stop_Audio_Cleaning();
  void Stop_Audio_Reparing();
  void Stop_Audio_Building();

 private:
  // The source, or nullptr with an error naming the operation.
  engine::AudioSource* Source(std::string_view operation);
  void OneShot(const engine::AudioClipRef& clip, std::string_view field, float volume);
  void DoorSoundAt(const engine::AudioClipRef& clip, std::string_view field, engine::Vector3 door);
  void PlayOwnClip(const engine::AudioClipRef& clip, std::string_view field);
  void StopOwnClip(std::string_view operation);
};
