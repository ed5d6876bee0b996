// One event as a source (the platform, a script, the bot) fed it to engine::Input,
// and the listener that sees each before it applies: what records a run's input.
// Only the sources' own feeds reach it; what Input derives from them (the mouse
// acting as touch 0, a gate's masking) does not, since a replay derives it again.
#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class Key;
enum class PadButton;
enum class PadAxis;
enum class TouchPhase;

struct FedInput {
  enum class Kind { Key, MouseMove, MouseButton, Scroll, Focus, PadButton, PadAxis, PadConnected, Touch };
  Kind kind = Kind::Key;
  Key key{};
  int button = 0;      // a mouse button
  bool down = false;   // a key or button pressed; the focus had; a pad connected
  Vector2 position{};  // the pointer's or the touch's, screen pixels from the bottom-left
  Vector2 delta{};     // the pointer's movement, or the wheel's steps
  PadButton padButton{};
  PadAxis padAxis{};
  float value = 0;  // the pad axis's
  int fingerId = 0;
  TouchPhase phase{};
};

class InputListener {
 public:
  virtual ~InputListener() = default;
  virtual void Fed(const FedInput& input) = 0;
};

}  // namespace engine
