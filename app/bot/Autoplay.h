// The bot behind --autoplay: it plays the story as a player would. It reads the
// game's state to decide (the scene, the task given and the thing it points at, the
// walkable mesh), and acts only by feeding engine::Input what a person's keys, mouse
// and clicks would: it clicks through the menu, walks the mesh's route with W while
// turning by mouse movement, aims at the thing's use collider and presses E.
// Each milestone is a log line with the run's time; with no progress for the
// patience it reports where it is stuck and what it saw, and the run ends with
// EXIT_STUCK. Add it to the world after the other input sources.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/bot/AutoplayGoal.h"
#include "app/bot/AutoplayVisits.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {
class Collider;
class NavMeshData;
class SceneObject;
}  // namespace engine
class DoorScript;
class TaskItem;
class TaskManager;

class Autoplay : public engine::EngineSystem {
 public:
  static constexpr int EXIT_STUCK = 7;              // the bot made no progress for its patience
  static constexpr double DEFAULT_PATIENCE = 120;   // seconds of the run without progress
  static constexpr double CLICK_EVERY = 1.0;        // seconds between clicks on the menu
  static constexpr double ROUTE_EVERY = 0.5;        // seconds between routes planned again
  static constexpr double PRESS_EVERY = 1.0;        // seconds between presses of E at one thing
  static constexpr float WAYPOINT_REACHED = 0.35f;  // metres, across the ground
  static constexpr float ROUTE_END_REACHED = 0.8f;  // metres from the route's end to a thing to use
  static constexpr double BLOCKED_AFTER = 1.0;      // seconds of walking held in place: as near as it goes
  static constexpr float BLOCKED_WITHIN = 0.05f;    // metres that count as held in place
  static constexpr float USE_DISTANCE = 1.1f;       // metres from the eye: inside the aim's reach of 1.5
  static constexpr float WALK_WITHIN_DEGREES = 30;  // the turn left that still walks on
  static constexpr float AIM_WITHIN_DEGREES = 3;    // the aim's error that presses E
  static constexpr float MOST_PIXELS_A_FRAME = 40;  // the mouse's movement, either way
  static constexpr std::size_t TRIED_KEPT = 6;      // steps the stuck report lists
  static constexpr double SIDESTEP_SECONDS = 0.6;   // a step aside from something in the way
  static constexpr int STEPS_ASIDE_TO_SEE = 4;      // new angles tried on a thing the aim cannot reach
  static constexpr float UNDERFOOT = 0.5f;          // metres across: a thing this near lies at the feet
  static constexpr double AIM_PATIENCE = 2.0;       // seconds of aiming that does not land before a step back
  static constexpr float LOOK_LIMIT_MARGIN = 3;     // degrees short of the look's limit down that still aim
  static constexpr double NUDGE_EVERY = 0.25;       // seconds between short steps back, each let come to rest
  static constexpr double NUDGE_SECONDS = 0.03;     // a short step's key held: two frames
  static constexpr double TAP_EVERY = 0.25;         // seconds between taps on the slicing board
  static constexpr int DRAG_FRAMES = 6;             // frames a drag takes from the piece to the bin
  static constexpr int DRAG_SETTLE_FRAMES = 30;     // frames left to a piece to glide into the bin
  static constexpr double SWING_SECONDS = 1.5;      // a door used in the way is left this long to open
  static constexpr float SWING_CLEARANCE = 0.5f;    // metres past a swinging leaf's end the body keeps
  static constexpr float SWING_WAIT_MARGIN = 0.3f;  // metres further out where it stands still for the swing
  static constexpr double SWING_PATIENCE = 3;       // seconds it keeps out of one leaf's swing, at most
  static constexpr float LEAF_CLEARANCE = 0.6f;  // metres past an open leaf's end, and beside it, the way round leads
  static constexpr int PRESSES_BEFORE_WALKING_IN = 3;  // presses of E at one thing, then it walks on into it
  static constexpr float RILO_PASSED_WITHIN = 2.0f;    // metres: a way to hide by that passes her nearer is not taken
  static constexpr double HIDE_SECONDS = 4.0;          // seconds it keeps hiding (or running) after she last saw it
  static constexpr float DASH_CLEAR_OF_RILO = 3.0f;    // metres across: further off, seen, it runs on past her
  static constexpr double VISIT_RETRY_SECONDS = 8;     // seconds before a click or press of a visit is given again
  static constexpr double USE_AGAIN_SECONDS =
      3;                                         // seconds a visit's thing used is left to answer (a talk, the console)
  static constexpr float RILO_WAY_CLEAR = 4.0f;  // metres: a way back to the task that passes her further off
  static constexpr double HIDE_CHOSEN_EVERY = 1.5;    // seconds between hiding places chosen again
  static constexpr double HIDE_AT_MOST_SECONDS = 20;  // seconds it waits hidden for a clear way before it goes anyway

  Autoplay(std::optional<AutoplayGoal> goal, double patienceSeconds);

  void BeginFrame() override;
  bool Finished() const { return _finished; }
  int ExitStatus() const { return _exitStatus; }

 private:
  void Progress(const std::string& milestone);
  void Finish(int status);
  void Tried(const std::string& step);
  bool CloseWhatCovers(engine::World& world);
  bool HideFromRilo(engine::World& world);
  bool WayClearOf(const engine::NavMeshData& mesh, engine::Vector3 feet, engine::Vector3 her) const;
  bool CanDashPast(const engine::NavMeshData& mesh, engine::Vector3 feet, engine::Vector3 her) const;
  void Run(bool running);
  void PlayMenu(engine::World& world);
  void PlayScene(engine::World& world);
  void PlayMiniHouse(engine::World& world);
  void Tap(engine::Vector2 at);
  void Drag(engine::Vector2 from, engine::Vector2 to);
  bool FetchKeyFor(engine::World& world, engine::SceneObject* marker);
  bool FetchFor(engine::World& world, const TaskItem& task, engine::SceneObject* marker);
  void NoteDoneTasks();
  void NoteNights(TaskManager& tasks);
  void NoteCountDown(TaskManager& tasks);
  void NoteTasksDoneAsTheSceneLeft();
  void NoteDone(int taskId);
  void Approach(engine::World& world, engine::SceneObject& marker);
  bool VisitDue(const TaskManager* tasks);
  bool PlayVisits(engine::World& world);
  void HangOnAWall(engine::World& world);
  void PlaceThePiece(engine::World& world);
  void VisitStepDone();
  void LeaveVisit(engine::World& world, const std::string& why);
  void CloseWhatTheVisitLeft(engine::World& world);
  bool CutOnTheBoard(engine::World& world);
  bool BoardShows(const engine::World& world) const;
  void WalkTo(engine::Vector3 goal, const std::string& name, bool usable);
  bool UseWhatIsInTheWay(engine::Vector3 towards);
  bool KeepOutOfASwingingLeaf(engine::Vector3 eye);
  // The mouse movement that turns the look towards `point`; true when it already faces it.
  bool LookTowards(engine::Vector3 point, bool pitchToo, float withinDegrees);
  // The player's hands: keys and mouse, or the touch controls with --controls mobile.
  void Walk(bool forward);
  void Move(int forward, int side);  // forward -1 back, 0 or 1; side -1 left, 0, 1 right
  void Look(float yawDegrees, float pitchDegrees);
  void Use();
  void PressKey(engine::Key key);  // down now, up next frame
  void Click(engine::World& world, const std::string& button);
  void ReportStuck(engine::World& world);
  double Now() const;

  std::optional<AutoplayGoal> _goal;
  double _patience;
  bool _finished = false;
  int _exitStatus = 0;
  std::string _scene;
  std::set<std::string> _doneTasks;  // "scene/id", told once
  std::vector<int> _sceneTasks;      // the ids of the scene's tasks, as last seen
  bool _atNight = false;             // a night's task is given
  int _nightsSurvived = 0;
  int _caught = 0;  // times Rilo caught the player
  AutoplayVisits _visits;
  double _visitStepSince = -1;  // when the visit's step began; negative between steps
  double _visitActedAt = -1e9;
  bool _boardSeen = false;     // the cooking board came up in this step
  bool _leavingVisit = false;  // closing what a visit given up left open
  float _countdownLeft = 0;    // the day's countdown, as last seen
  std::string _lastCovered;    // the last popup closed, which a step may have been waiting for
  int _countingTask = 0;       // the task given, and how many of its things are left to find
  int _countLeft = 0;
  double _hidingUntil = -1e9;
  double _hideChosen = -1e9;
  double _hidingSince = -1e9;
  engine::Vector3 _hidingPlace;
  bool _hiding = false;   // walking to the hiding place, not to the task's goal
  bool _running = false;  // Shift held
  double _runningUntil = -1e9;
  std::optional<engine::Vector3> _taskGoal;  // where the task's walk led last, and when
  double _taskGoalAt = -1e9;
  std::map<std::string, int> _stepsAsideFor;  // steps aside to see each thing past another
  std::map<std::string, int> _usedOn;         // presses of E at each of the task's things
  std::map<std::string, int> _usedInTheWay;   // presses of E at each thing that stood in the way
  double _lastProgress = 0;
  double _lastClick = -1e9;
  double _lastRoute = -1e9;
  double _lastPress = -1e9;
  const DoorScript* _swingingDoor = nullptr;  // the door whose swing it keeps out of, since then; only compared
  double _swingWaitSince = -1e9;
  std::vector<std::function<void()>> _nextFrame;     // the second half of taps and clicks
  std::vector<std::function<void()>> _pointerSteps;  // a drag or a tap, one step a frame
  bool _lookFingerDown = false;
  engine::Vector2 _lookAt;
  int _forward = 0;
  int _side = 0;
  double _sidestepUntil = 0;
  double _backUntil = 0;
  double _aimingSince = 0;
  double _aimingLast = -1e9;
  double _lastNudge = -1e9;  // the last frame it aimed at a thing to use
  int _sidestepSide = -1;
  bool _arrived = false;  // at the end of the route to the task's thing
  engine::Vector3 _stillAt;
  double _stillSince = 0;
  std::vector<engine::Vector3> _route;
  std::size_t _corner = 0;
  // What the stuck report tells.
  int _taskId = 0;
  std::string _target;
  const engine::SceneObject* _fetching = nullptr;  // the thing to carry it went for last; only compared
  std::string _doing = "starting";
  int _presses = 0;
  std::vector<std::string> _tried;  // the last TRIED_KEPT steps
  engine::Vector3 _aimPoint;
};
