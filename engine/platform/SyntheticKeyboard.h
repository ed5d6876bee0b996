// Key events made in software and put into SDL's queue, as a keyboard of any
// layout would send them: the place pressed (the scancode, named as on a US
// layout) and the key the layout has there. For tests of the event source; it
// starts SDL's event layer while it lives.
#pragma once

#include <string_view>

namespace engine {

class SyntheticKeyboard {
 public:
  SyntheticKeyboard();
  ~SyntheticKeyboard();
  SyntheticKeyboard(const SyntheticKeyboard&) = delete;
  SyntheticKeyboard& operator=(const SyntheticKeyboard&) = delete;

  bool IsReady() const { return _ready; }
  // False (with the error logged) when SDL knows neither name or refuses the event.
  bool Send(std::string_view place, std::string_view layoutKey, bool down);

 private:
  bool _ready = false;
};

}  // namespace engine
