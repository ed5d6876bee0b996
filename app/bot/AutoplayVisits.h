// The bot's visits beside the story, as a player makes them on a day in Rilo's house
// while the countdown runs: each console game once, the kitchen's cooking game, and the
// pause menu's settings and achievements. A plan of steps and how far it has come; the
// bot (Autoplay) carries each step out with the player's inputs.
#pragma once

#include <string>
#include <vector>

struct AutoplayStep {
  enum class Kind {
    Use,    // walk to the thing and press E (or tap) at it
    Click,  // click the button once it shows
    Pause,  // Escape on the keyboard; by touch the HUD's pause button
    Cut,    // cut what lies on the cooking board until the board is put away
  };
  Kind kind = Kind::Click;
  std::string target;     // the thing to use or the button to click, by path (or a name)
  std::string until;      // what shows once the step took, or one of "A|B" (empty: the action itself is enough)
  std::string milestone;  // told when the step is done (empty: nothing told)
  std::string skipIf;     // while this shows the step has nothing to do (a pull that won nothing: no claim)
};

struct AutoplayVisit {
  std::string name;
  std::vector<AutoplayStep> steps;
  std::vector<std::string> wayOut;  // buttons that close what an abandoned visit left open
};

class AutoplayVisits {
 public:
  static constexpr double STEP_PATIENCE = 30;  // seconds a step may take before its visit is given up

  AutoplayVisits();

  bool Done() const { return _visit >= _visits.size(); }
  const AutoplayVisit& Visit() const { return _visits[_visit]; }
  const AutoplayStep& Step() const { return _visits[_visit].steps[_step]; }
  // The next step (of this visit or the next); true when it ended a visit.
  bool Next();
  void GiveUp();  // the rest of this visit is left out

 private:
  std::vector<AutoplayVisit> _visits;
  std::size_t _visit = 0;
  std::size_t _step = 0;
};
