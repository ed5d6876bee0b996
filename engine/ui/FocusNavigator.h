// Menus by keyboard and controller. One control at a time holds the focus, which
// the canvas draws: the arrows, the D-pad and the left stick move it to the nearest
// control that way, Tab (Shift+Tab) to the next (previous) in reading order; Enter,
// Space or the controller's A press it (a button clicks, a toggle flips), and left
// and right move a focused slider by a tenth of its range; Escape or B press the
// way back (a Button marked isCancel) of the panel on top. Only the controls a
// pointer could reach there count: interactable, shown, and topmost at their centre,
// so a panel open over the others keeps the focus inside it. While the cursor is
// locked (the player walks and looks) it stands aside and nothing is focused.
// Relies on engine/input; add it after the EventSystem.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"

namespace engine {

class FocusNavigator : public EngineSystem {
 public:
  // The stick counts as pushed past this lean. (0, 1)
  static constexpr float STICK_PUSH = 0.5f;
  // Held, a direction moves again after the delay and then every interval; seconds.
  static constexpr float REPEAT_DELAY_SECONDS = 0.45f;
  static constexpr float REPEAT_INTERVAL_SECONDS = 0.15f;
  static constexpr int SLIDER_STEPS = 10;  // a press moves a slider by its range over this

  enum class Move { None, Up, Down, Left, Right, Next, Previous };

  void BeginFrame() override;
  void Process(World& world, float realSeconds);

  // While a control waits for a raw key (a controls page listening for a new
  // binding), Enter, Space, Tab and the arrows are that key, not the menu's.
  static void StandAside(bool aside) { _standingAside = aside; }
  static bool StandsAside() { return _standingAside; }

  // Every control the focus may go to now, in drawing order.
  static std::vector<Selectable*> Reachable(const World& world);

 private:
  Move ReadMove(float realSeconds);
  void Go(const World& world, Move move);
  void Press(Selectable& control);
  bool BackOut(const World& world);

  static inline bool _standingAside = false;
  Move _held = Move::None;
  float _heldSeconds = 0;
  float _nextRepeat = 0;
};

}  // namespace engine
