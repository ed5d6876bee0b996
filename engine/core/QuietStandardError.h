// Hides what libraries print on standard error while one is held: the sound
// libraries (ALSA, PulseAudio and the like) write their own lines when no sound
// device is there, and the player should see the game's one line about it, not eight
// of theirs. Anything written meanwhile, from any thread, is lost, so hold it briefly.
#pragma once

namespace engine {

class QuietStandardError {
 public:
  QuietStandardError();
  ~QuietStandardError();
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int _saved = -1;  // the real standard error, put back at the end; -1 when nothing was hidden
};

}  // namespace engine
