// ConsoleSounds: what a console game sounds like: a loop while it spins (the knife
// game's wheel, the slot machine's reels), a hit, a bounce, and a jingle for a win
// or a loss. It sits beside the game's controller and plays on an audio source of
// its own; a game without one plays silently. Any clip may be left empty.
#pragma once

#include "engine/audio/AudioClipRef.h"
#include "engine/core/ClassRegistry.h"

namespace engine {
class AudioSource;
}

class ConsoleSounds : public engine::Component {
 public:
  engine::AudioClipRef spinClip;  // looped from StartSpin to StopSpin
  engine::AudioClipRef hitClip;
  engine::AudioClipRef bounceClip;
  engine::AudioClipRef winClip;
  engine::AudioClipRef lossClip;
  float volume = 0.6f;  // [0, 1], under the effects slider

  static void Describe(engine::ClassBuilder<ConsoleSounds>& c);

  // The sounds beside `game` (on its object), or nullptr.
  static ConsoleSounds* Of(const engine::Component& game);

  void StartSpin();
  void StopSpin();
  void Hit();
  void Bounce();
  // A win when `amount` > 0, else a loss.
  void Result(int amount);

 private:
  engine::AudioSource* Source();
  void OneShot(const engine::AudioClipRef& clip);

  engine::Ref<engine::AudioSource> _source;
};
