// VolumeSliders: the settings' four volume sliders, for all sound, the music, the
// effects and the voices, each in 0..1 and stored the moment it moves. The stored
// volumes are also put in force when the game starts, before any panel opens. The
// sound switch and the "Music" toggle still mute everything on top of them.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/ClassRegistry.h"
#include "engine/ui/Slider.h"

class VolumeSliders : public engine::Component {
 public:
  // The stored keys, master first; each a float in [0, 1], 1 when missing.
  static constexpr std::array<std::string_view, 4> KEYS = {"volume_master", "volume_music", "volume_effects",
                                                           "volume_voices"};

  engine::Ref<engine::Slider> Slider_Master;
  engine::Ref<engine::Slider> Slider_Music;
  engine::Ref<engine::Slider> Slider_Effects;
  engine::Ref<engine::Slider> Slider_Voices;

  static void Describe(engine::ClassBuilder<VolumeSliders>& c);

  // Puts the stored volumes in force; a damaged value (outside 0..1, not a number) is
  // replaced in the store by what is used, with a warning.
  static void ApplyStored();

  void Start() override;

 private:
  static float Stored(std::size_t which);
  static void Apply(std::size_t which, float volume);
  engine::Ref<engine::Slider>& SliderFor(std::size_t which);
};
