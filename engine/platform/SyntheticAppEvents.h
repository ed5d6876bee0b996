// A phone's lifecycle made in software and put into SDL's queue as the system sends it
// (the "will" and the "did" of each trip, a low-memory warning). For tests of the event
// source and of what the game does on them; it starts SDL's event layer while it lives.
#pragma once

namespace engine {

class SyntheticAppEvents {
 public:
  SyntheticAppEvents();
  ~SyntheticAppEvents();
  SyntheticAppEvents(const SyntheticAppEvents&) = delete;
  SyntheticAppEvents& operator=(const SyntheticAppEvents&) = delete;

  bool IsReady() const { return _ready; }
  // False (with the error logged) when SDL refuses the events.
  bool SendBackground();
  bool SendForeground();
  bool SendLowMemory();

 private:
  bool Send(unsigned type);

  bool _ready = false;
};

}  // namespace engine
