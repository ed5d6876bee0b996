#include "game/core/AudioManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"

using engine::Log;

namespace {

constexpr float EFFECT_VOLUME = 0.5f;
constexpr float DOOR_VOLUME = 0.05f;
constexpr float DOOR_FULL_DISTANCE = 3;  // metres: nearer than this a door sounds as loud as one not placed
constexpr float FULL_VOLUME = 1.0f;

}  // namespace

void AudioManager::Describe(engine::ClassBuilder<AudioManager>& c) {
  // audioSource is registered with State because Start assigns it, while the other two sources and
  // the clips are registered as Fields.
  c.State("audioSource", &AudioManager::audioSource)
      .Field("footstepSource", &AudioManager::footstepSource)
      .Field("ambienceSource", &AudioManager::ambienceSource)
      .Field("Door_Wooden_Open", &AudioManager::Door_Wooden_Open)
      .Field("Door_Close", &AudioManager::Door_Close)
      .Field("Door_TryOpen", &AudioManager::Door_TryOpen)
      .Field("Door_UnLock", &AudioManager::Door_UnLock)
      .Field("Item_Grab", &AudioManager::Item_Grab)
      .Field("Item_Close", &AudioManager::Item_Close)
      .Field("Note_Reading", &AudioManager::Note_Reading)
      .Field("Audio_Breathing", &AudioManager::Audio_Breathing)
      .Field("Audio_Jump", &AudioManager::Audio_Jump)
      .Field("Audio_Cabinet_Open", &AudioManager::Audio_Cabinet_Open)
      .Field("Audio_Drawer_Open", &AudioManager::Audio_Drawer_Open)
      .Field("Audio_PressAndHoldMaintainDone", &AudioManager::Audio_PressAndHoldMaintainDone)
      .Field("audioClip_ObjectiveCompleted", &AudioManager::audioClip_ObjectiveCompleted)
      .Field("audioClip_ObjectiveAssigned", &AudioManager::audioClip_ObjectiveAssigned)
      .Field("audioClip_Cleaning", &AudioManager::audioClip_Cleaning)
      .Field("audioClip_Reparing", &AudioManager::audioClip_Reparing)
      .Field("audioClip_Building", &AudioManager::audioClip_Building)
      .Field("audioClip_PaperCrease", &AudioManager::audioClip_PaperCrease)
      .Field("audioClip_Whistle", &AudioManager::audioClip_Whistle)
      .Field("audioClip_ClothUp", &AudioManager::audioClip_ClothUp)
      .Field("audioClip_Nozh_Vege", &AudioManager::audioClip_Nozh_Vege)
      .Field("audioClip_Coin", &AudioManager::audioClip_Coin)
      .Field("audioClip_Eat", &AudioManager::audioClip_Eat)
      .Field("audioClip_Drink", &AudioManager::audioClip_Drink)
      .Field("audioClip_Mana", &AudioManager::audioClip_Mana)
      .Method("Play_audioClip_Coin", &AudioManager::Play_audioClip_Coin)
      .Method("Play_audioClip_Mana", &AudioManager::Play_audioClip_Mana)
      .Method("Play_audioClip_Eat", &AudioManager::Play_audioClip_Eat)
      .Method("Play_audioClip_Drink", &AudioManager::Play_audioClip_Drink)
      .Method("Play_audioClip_Whistle", &AudioManager::Play_audioClip_Whistle)
      .Method("Play_audioClip_ClothUp", &AudioManager::Play_audioClip_ClothUp)
      .Method("Play_audioClip_Nozh_Vege", &AudioManager::Play_audioClip_Nozh_Vege)
      .Method("Play_Door_Wooden_Open", &AudioManager::Play_Door_Wooden_Open)
      .Method("Play_Door_Close", &AudioManager::Play_Door_Close)
      .Method("Play_Door_UnLock", &AudioManager::Play_Door_UnLock)
      .Method("Play_Door_TryOpen", &AudioManager::Play_Door_TryOpen)
      .Method("Play_ObjectiveCompleted", &AudioManager::Play_ObjectiveCompleted)
      .Method("Play_ObjectiveAssigned", &AudioManager::Play_ObjectiveAssigned)
      .Method("Play_Audio_PressAndHoldMaintainDone", &AudioManager::Play_Audio_PressAndHoldMaintainDone)
      .Method("Play_Audio_Cabinet_Open", &AudioManager::Play_Audio_Cabinet_Open)
      .Method("Play_Audio_Drawer_Open", &AudioManager::Play_Audio_Drawer_Open)
      .Method("Play_Audio_Breathing", &AudioManager::Play_Audio_Breathing)
      .Method("Play_Note_Reading", &AudioManager::Play_Note_Reading)
      .Method("Play_Item_Close", &AudioManager::Play_Item_Close)
      .Method("Play_Item_Grab", &AudioManager::Play_Item_Grab)
      .Method("Play_Jump", &AudioManager::Play_Jump)
      .Method("Play_audioClip_PaperCrease", &AudioManager::Play_audioClip_PaperCrease)
      .Method("Play_Audio_Cleaning", &AudioManager::Play_Audio_Cleaning)
      .Method("Play_Audio_Reparing", &AudioManager::Play_Audio_Reparing)
      .Method("Play_Audio_Building", &AudioManager::Play_Audio_Building)
      .Method("Stop_Audio_Cleaning", &AudioManager::Stop_Audio_Cleaning)
      .Method("Stop_Audio_Reparing", &AudioManager::Stop_Audio_Reparing)
      .Method("Stop_Audio_Building", &AudioManager::Stop_Audio_Building);
}

// A later manager simply replaces the earlier one here; the earlier one is not destroyed.
// audioSource is still to be looked up at this point, because that happens in Start.
void AudioManager::Awake() { Instance = this; }

void AudioManager::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  // A missing source is reported here but does not stop the manager. Each later play or stop call
  // comes back to Source, which finds the same gap and logs it again under its own name.
  if (!audioSource) Log::Error("AudioManager on '", Name(), "': no AudioSource on its object (audioSource)");
}

// Callers must test the result, since null is the normal answer when there is no source. The
// operation text serves only the log; the play helpers pass the clip's field name and the stop
// methods pass their own.
engine::AudioSource* AudioManager::Source(std::string_view operation) {
  engine::AudioSource* source = audioSource.Get();
  if (!source) Log::Error("AudioManager on '", Name(), "': ", operation, " needs audioSource, which is empty; skipped");
  return source;
}

// The clip is checked before the source, so a call that lacks both logs just the missing clip. The
// field text has to match the member passed as clip, or the error would send the reader to the
// wrong scene field.
void AudioManager::OneShot(const engine::AudioClipRef& clip, std::string_view field, float volume) {
  if (clip.IsEmpty()) {
    Log::Error("AudioManager on '", Name(), "': ", field, " is not set; skipped");
    return;
  }
  if (engine::AudioSource* source = Source(field)) source->PlayOneShot(clip, volume);
}

// Starts a tool sound only when the source is idle, which lets callers ask again at every step.
// The three tool sounds share the source: if Cleaning is still playing when Building is asked for,
// the call does nothing, and Building starts only on a request made after the source has stopped.
void AudioManager::PlayOwnClip(const engine::AudioClipRef& clip, std::string_view field) {
  engine::AudioSource* source = Source(field);
  // Leaving here while something plays also skips the clip check below, so an unset tool clip is
  // reported only once the source is idle.
  if (!source || source->IsPlaying()) return;
  if (clip.IsEmpty()) {
    Log::Error("AudioManager on '", Name(), "': ", field, " is not set; skipped");
    return;
  }
  // The clip must be set before Play, which takes no clip and plays the one the source holds.
  source->clip = clip;
  source->Play();
}

// Stops the source without looking at which clip it holds. The clip stays assigned, and the next
// PlayOwnClip call overwrites it.
void AudioManager::StopOwnClip(std::string_view operation) {
  if (engine::AudioSource* source = Source(operation)) source->Stop();
}

void AudioManager::Play_audioClip_Coin() { OneShot(audioClip_Coin, "audioClip_Coin", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_Mana() { OneShot(audioClip_Mana, "audioClip_Mana", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_Eat() { OneShot(audioClip_Eat, "audioClip_Eat", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_Drink() { OneShot(audioClip_Drink, "audioClip_Drink", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_Whistle() { OneShot(audioClip_Whistle, "audioClip_Whistle", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_ClothUp() { OneShot(audioClip_ClothUp, "audioClip_ClothUp", EFFECT_VOLUME); }
void AudioManager::Play_audioClip_Nozh_Vege() { OneShot(audioClip_Nozh_Vege, "audioClip_Nozh_Vege", EFFECT_VOLUME); }

void AudioManager::Play_Door_Wooden_Open() { OneShot(Door_Wooden_Open, "Door_Wooden_Open", DOOR_VOLUME); }
void AudioManager::Play_Door_Close() { OneShot(Door_Close, "Door_Close", DOOR_VOLUME); }
void AudioManager::Play_Door_UnLock() { OneShot(Door_UnLock, "Door_UnLock", DOOR_VOLUME); }
void AudioManager::Play_Door_TryOpen() { OneShot(Door_TryOpen, "Door_TryOpen", DOOR_VOLUME); }

void AudioManager::DoorSoundAt(const engine::AudioClipRef& clip, std::string_view field, engine::Vector3 door) {
  if (clip.IsEmpty()) {
    Log::Error("AudioManager on '", Name(), "': ", field, " is not set; skipped");
    return;
  }
  engine::AudioSource::PlayClipAtPoint(GetWorld(), clip, door, DOOR_VOLUME, DOOR_FULL_DISTANCE);
}

void AudioManager::Play_Door_Wooden_Open_At(engine::Vector3 door) {
  DoorSoundAt(Door_Wooden_Open, "Door_Wooden_Open", door);
}
void AudioManager::Play_Door_Close_At(engine::Vector3 door) { DoorSoundAt(Door_Close, "Door_Close", door); }
void AudioManager::Play_Door_UnLock_At(engine::Vector3 door) { DoorSoundAt(Door_UnLock, "Door_UnLock", door); }
void AudioManager::Play_Door_TryOpen_At(engine::Vector3 door) { DoorSoundAt(Door_TryOpen, "Door_TryOpen", door); }

void AudioManager::Play_ObjectiveCompleted() {
  OneShot(audioClip_ObjectiveCompleted, "audioClip_ObjectiveCompleted", FULL_VOLUME);
}
void AudioManager::Play_ObjectiveAssigned() {
  OneShot(audioClip_ObjectiveAssigned, "audioClip_ObjectiveAssigned", FULL_VOLUME);
}
void AudioManager::Play_Audio_PressAndHoldMaintainDone() {
  OneShot(Audio_PressAndHoldMaintainDone, "Audio_PressAndHoldMaintainDone", FULL_VOLUME);
}
void AudioManager::Play_Audio_Cabinet_Open() { OneShot(Audio_Cabinet_Open, "Audio_Cabinet_Open", FULL_VOLUME); }
void AudioManager::Play_Audio_Drawer_Open() { OneShot(Audio_Drawer_Open, "Audio_Drawer_Open", FULL_VOLUME); }
void AudioManager::Play_Audio_Breathing() { OneShot(Audio_Breathing, "Audio_Breathing", FULL_VOLUME); }
void AudioManager::Play_Note_Reading() { OneShot(Note_Reading, "Note_Reading", FULL_VOLUME); }
void AudioManager::Play_Item_Close() { OneShot(Item_Close, "Item_Close", FULL_VOLUME); }
void AudioManager::Play_Item_Grab() { OneShot(Item_Grab, "Item_Grab", FULL_VOLUME); }

// Gets the source itself because it has to change the pitch before OneShot runs. If there is no
// source it returns at once, so the error is logged one time, under Play_Jump, and not again by
// OneShot.
void AudioManager::Play_Jump() {
  engine::AudioSource* source = Source("Play_Jump");
  if (!source) return;
  // Pitch belongs to the source and not to the one clip, so it stays at 1 for the sounds that
  // follow, until something else changes it.
  source->pitch = 1;
  OneShot(Audio_Jump, "Audio_Jump", FULL_VOLUME);
}

void AudioManager::Play_audioClip_PaperCrease() {
  // An empty list leaves no valid index to draw, so it has to be caught before the random pick.
  if (audioClip_PaperCrease.empty()) {
    Log::Error("AudioManager on '", Name(), "': audioClip_PaperCrease has no clips; skipped");
    return;
  }
  // The upper bound is the list size, so this counts on Range leaving it out: with three clips the
  // index must be 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(audioClip_PaperCrease.size()));
  // The chosen entry may itself be unset; OneShot then logs the list's name, without the index.
  OneShot(audioClip_PaperCrease[static_cast<std::size_t>(index)], "audioClip_PaperCrease", FULL_VOLUME);
}

void AudioManager::Play_Audio_Cleaning() { PlayOwnClip(audioClip_Cleaning, "audioClip_Cleaning"); }
void AudioManager::Play_Audio_Reparing() { PlayOwnClip(audioClip_Reparing, "audioClip_Reparing"); }
void AudioManager::Play_Audio_Building() { PlayOwnClip(audioClip_Building, "audioClip_Building"); }
// All three stops act on the same source and differ only in the name they log. Stop_Audio_Cleaning
// would therefore also silence a Building sound.
void AudioManager::Stop_Audio_Cleaning() { StopOwnClip("Stop_Audio_Cleaning"); }
void AudioManager::Stop_Audio_Reparing() { StopOwnClip("Stop_Audio_Reparing"); }
void AudioManager::Stop_Audio_Building() { StopOwnClip("Stop_Audio_Building"); }
