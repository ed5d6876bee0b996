// The bot's visits beside the story, as a player makes them: the seller in the street
// (a poster bought) once the key is found, the poster hung on a wall of the player's
// room as the room's first task is given, a skin from the menu's skin shop once the
// money in Rilo's house buys one, and on a day there while the countdown runs each
// console game once, the kitchen's cooking game, and the pause menu's settings and
// achievements. A plan of steps and how far it has come; the bot (Autoplay) carries
// each step out with the player's inputs.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

struct AutoplayStep {
  enum class Kind {
    Use,    // walk to the thing and press E (or tap) at it
    Click,  // click the button once it shows
    Pause,  // Escape on the keyboard; by touch the HUD's pause button
    Tools,  // Tab on the keyboard; by touch the HUD's tool button
    Cut,    // cut what lies on the cooking board until the board is put away
    Hang,   // the piece being placed aimed at the nearest wall and placed once it may stand there
    See,    // nothing pressed: done once what it waits for is seen
  };
  Kind kind = Kind::Click;
  std::string target;     // the thing to use or the button to click, by path (or a name; "A/*": A's first child)
  std::string until;      // what shows once the step took, or one of "A|B"; "scene:S": scene S came
                          // (empty: the action itself is enough)
  std::string milestone;  // told when the step is done (empty: nothing told)
  std::string skipIf;     // while this shows the step has nothing to do (a pull that won nothing: no claim);
                          // "!A": while A does not show
  std::function<bool(const engine::World&)> seen{};  // what the game's state shows once the step took
  std::string scene{};                               // where it is made, when not in the visit's scene
};

struct AutoplayVisit {
  std::string name;
  std::string scene;  // where it is made
  int task = 0;       // while this task is given there
  std::vector<AutoplayStep> steps;
  std::vector<std::string> wayOut;  // buttons that close what an abandoned visit left open
  bool needsTheOneBefore = false;   // what it does needs the visit before it (a poster bought to hang)
  // Why it is left out, once it could be made (empty: it is not).
  std::function<std::string(const engine::World&)> leftOutIf{};
  // Why it cannot be made now (empty: it can). A visit that asks may be made on any task of its
  // scene up to its own, once nothing stands in its way; on its own task a reason leaves it out.
  std::function<std::string(const engine::World&)> notYet{};
};

class AutoplayVisits {
 public:
  static constexpr double STEP_PATIENCE =
      60;  // seconds a step may take before its visit is given up (a talk by touch waits out each line)

  AutoplayVisits();

  bool Done() const { return _visit >= _visits.size(); }
  const AutoplayVisit& Visit() const { return _visits[_visit]; }
  const AutoplayStep& Step() const { return _visits[_visit].steps[_step]; }
  bool Started() const { return !Done() && _step > 0; }
  // Where the step is made: its own scene, else the visit's.
  const std::string& StepScene() const { return Step().scene.empty() ? Visit().scene : Step().scene; }
  // The next step (of this visit or the next); true when it ended a visit.
  bool Next();
  void GiveUp();  // the rest of this visit is left out, and the visits that need it

 private:
  std::vector<AutoplayVisit> _visits;
  std::size_t _visit = 0;
  std::size_t _step = 0;
};
