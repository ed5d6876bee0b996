#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<AudioSystem*>& LiveSystems() {
  static std::vector<AudioSystem*> systems;
  return systems;
}

std::unique_ptr<AudioDevice> OrSilent(std::unique_ptr<AudioDevice> device) {
  return device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : _world(world), _device(OrSilent(std::move(device))), _mixer(_device->SampleRate()) {
  _device->Connect(&_mixer);
  _world.AddSystem(this);
  LiveSystems().push_back(this);
  Log::Info("Audio: ", _device->Name(), " device at ", _mixer.SampleRate(), " Hz");
}

AudioSystem::~AudioSystem() {
  std::erase(LiveSystems(), this);
  _world.RemoveSystem(this);
  // The mixer is destroyed before the device, so the device must stop pulling from it first.
  _device->Connect(nullptr);
}

AudioSystem* AudioSystem::For(const World& world) {
  const auto& systems = LiveSystems();
  // Searched from the back, so the latest system wins when a world has several.
  for (auto it = systems.rbegin(); it != systems.rend(); ++it)
    if (&(*it)->_world == &world) return *it;
  return nullptr;
}

void AudioSystem::Track(AudioSource& source) {
  if (std::find(_sources.begin(), _sources.end(), &source) == _sources.end()) _sources.emplace_back(&source);
}

void AudioSystem::Untrack(AudioSource& source) {
  // References that have gone empty are swept out as well.
  std::erase_if(_sources, [&](const Ref<AudioSource>& tracked) { return tracked == &source || !tracked; });
}

void AudioSystem::FrameStep(float) {
  if (_findListener) {
    if (const std::optional<ListenerPose> pose = _findListener()) {
      _listener = *pose;
      _device->SetListener(_listener);
    }
  }
  {
    LockedMixer mixer(*this);
    std::erase_if(_sources, [](const Ref<AudioSource>& tracked) { return !tracked; });
    for (const Ref<AudioSource>& source : _sources) source->Sync(*mixer);
  }
  _device->Advance(_world.GetTime().unscaledDeltaTime);
}

}  // namespace engine
