#include "app/bot/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "app/bot/DoorLeaves.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Screen.h"
#include "engine/core/ScreenTargets.h"
#include "engine/core/SettingsStore.h"
#include "engine/nav/NavRoute.h"
#include "engine/nav/NavSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/companion/RiloAI.h"
#include "game/daynight/BatteryRandomSpawner.h"
#include "game/daynight/NightSwitcher.h"
#include "game/equipment/InventoryManager.h"
#include "game/equipment/ObjectPlacing.h"
#include "game/interaction/CabinetScript.h"
#include "game/interaction/DoorScript.h"
#include "game/interaction/DrawerScript.h"
#include "game/interaction/ItemParts.h"
#include "game/interaction/ItemScript.h"
#include "game/inventory/Inventory.h"
#include "game/inventory/InventoryObject.h"
#include "game/inventory/StoredInventoryList.h"
#include "game/minihouse/CookingGameManager.h"
#include "game/minihouse/Draggable3DObject.h"
#include "game/minihouse/MiniHouseGameManager.h"
#include "game/player/CameraScript.h"
#include "game/player/HeroPlayerScript.h"
#include "game/tasks/TaskManager.h"
#include "game/tasks/TaskTimer.h"
#include "game/tasks/TaskTriggerArea.h"

using engine::Input;
using engine::Key;
using engine::Log;
using engine::Vector3;

namespace {

constexpr const char* MENU_SCENE = "MainMenu";
constexpr const char* NOTE_PANEL = "HUD/Note";
constexpr const char* PLAYER = "Player";
constexpr const char* AD_OVERLAY = "HouseAd";
constexpr const char* AD_CLOSE = "HouseAd/CloseButton";
// Caught by Rilo: the game-over panel, and the restart a player presses to try the night again.
constexpr const char* GAME_OVER = "HUD/GameOver";
constexpr const char* GAME_OVER_RESTART = "HUD/GameOver/Restart";
constexpr std::pair<const char*, const char*> POPUPS[] = {
    {"Services/ServicesCanvas/RatingDialog", "Services/ServicesCanvas/RatingDialog/LaterButton"},
    {"Services/ServicesCanvas/AchievementsWindow", "Services/ServicesCanvas/AchievementsWindow/CloseButton"},
    // Not enough energy or money for a game: the offer of a clip, declined.
    {"HUD/Offers/NoEnergy", "HUD/Offers/NoEnergy/Box/Close"},
    {"HUD/Offers/NoMoney", "HUD/Offers/NoMoney/Box/Close"},
};
constexpr const char* PAUSE_BUTTON = "HUD/GameUI/PauseButton";
constexpr const char* TOOLS_BUTTON = "HUD/GameUI/Mobile/TabButton";
constexpr const char* SHOP_WINDOW = "HUD/Inventory";
constexpr const char* SHOP_WINDOW_CLOSE = "HUD/Inventory/Frame/Close";
constexpr const char* PLACE_BUTTON = "HUD/LocatingInfo/Touch/BuildButton";
constexpr const char* WALL_TAG = "Wall";
constexpr float HANG_FROM = 1.3f;        // metres across from the wall where it stands to hang a poster
constexpr float HANG_BELOW_EYE = 0.15f;  // metres under the eye where the poster is aimed
// The story's scenes in their order: a visit of a scene left behind is left out.
constexpr const char* STORY_SCENES[] = {"Intro", "PlayerRoom", "MiniHouse", "RiloRoom"};
// The mini house's shop: its button on the HUD, its panel and the purchase.
constexpr const char* MINI_SHOP_BUTTON = "HUD/GameUI/ShopButton";
constexpr const char* MINI_SHOP = "HUD/ShopPanel";
constexpr const char* MINI_SHOP_BUY = "HUD/ShopPanel/Box/BuyButton";
constexpr int MINI_HOUSE_SHOPPING = 11;  // the task the purchase finishes
constexpr float FACE_INSET = 0.8f;       // of a box's size: the aim keeps off its edges
// The touch controls, and the fingers the bot keeps on them (the mouse as a finger is 0).
constexpr const char* JOYSTICK_ZONE = "HUD/GameUI/Mobile/JoystickZone";
constexpr const char* LOOK_PAD = "HUD/GameUI/Mobile/LookPad";
constexpr const char* INTERACT_BUTTON = "HUD/GameUI/InteractButton";
constexpr int JOYSTICK_FINGER = 1;
constexpr int LOOK_FINGER = 2;
constexpr int TAP_FINGER = 3;
constexpr float STICK_PUSH_PIXELS = 150;        // past the stick's whole range
constexpr float LOOK_DRAG_PIXELS = 250;         // a drag this far from the pad's middle starts again there
constexpr float TOUCH_DEGREES_PER_WIDTH = 180;  // the look pad's turn for a drag across the screen
constexpr float DEGREES = 180.0f / 3.14159265f;
// Rilo's eyes at night, with a margin: the bot hides before she is sure.
constexpr float RILO_TOO_NEAR = 1.8f;          // metres across: she would catch a player this near from behind
constexpr float SIGHT_SHARE = 0.6f;            // of her vision's range: nearer, in her cone, she is sure at once
constexpr float SIGHT_MARGIN_DEGREES = 15.0f;  // past each side of her vision's cone
constexpr float GOAL_WEIGHT = 0.5f;            // a hiding place's distance from the goal, against hers from Rilo

std::string Text(Vector3 point) {
  std::ostringstream text;
  text.precision(3);
  text << "(" << point.x << ", " << point.y << ", " << point.z << ")";
  return text.str();
}

std::string Seconds(double seconds) {
  std::ostringstream text;
  text.setf(std::ios::fixed);
  text.precision(1);
  text << seconds << " s";
  return text.str();
}

float Across(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// The signed turn, in degrees, from `from` to `to` seen from above: positive to the right.
float TurnDegrees(Vector3 from, Vector3 to) {
  const float a = std::atan2(from.x, from.z);
  const float b = std::atan2(to.x, to.z);
  float turn = (b - a) * DEGREES;
  while (turn > 180) turn -= 360;
  while (turn < -180) turn += 360;
  return turn;
}

float PitchDegrees(Vector3 direction) {
  const float across = std::hypot(direction.x, direction.z);
  return std::atan2(direction.y, across) * DEGREES;
}

// Something that opens and closes, standing open: another press would close it again.
bool StandsOpen(const engine::SceneObject& thing) {
  if (const DoorScript* door = thing.GetComponent<DoorScript>()) return door->isOpened;
  if (const DrawerScript* drawer = thing.GetComponent<DrawerScript>()) return drawer->isOpened;
  if (const CabinetScript* cabinet = thing.GetComponent<CabinetScript>()) return cabinet->isOpened;
  return false;
}

// The countdown to the night runs on the house's scanner.
bool NightIsComing(const engine::World& world) {
  for (const NightSwitcher* night : world.FindAll<NightSwitcher>())
    if (night->countdownActive) return true;
  return false;
}

// Degrees the player's look bends down at most (the camera's own limit).
float LookDownLimit() {
  const CameraScript* look = CameraScript::Instance.Get();
  return look ? look->maxVerticalAngle : 60;
}

// What E does something with: an item, a keeper to put things in, a thing to carry.
bool IsUsable(const engine::SceneObject& object) {
  if (const ItemScript* item = object.GetComponent<ItemScript>(); item && item->Enabled()) return true;
  if (const InventoryObject* carried = object.GetComponent<InventoryObject>(); carried && carried->IsAvailable())
    return true;
  const Inventory* keeper = object.GetComponent<Inventory>();
  return keeper && !keeper->_neededObjectiveTags.empty();
}

// Whether the player carries something `keeper` takes.
bool PlayerCarries(const engine::World& world, const Inventory& keeper) {
  const engine::SceneObject* player = world.Find(PLAYER);
  const Inventory* pockets = player ? player->GetComponent<Inventory>() : nullptr;
  if (!pockets) return false;
  for (const InventoryObject* item : pockets->Storage())
    if (keeper.WouldTake(*item)) return true;
  return false;
}

// The nearest thing to carry of the kind `tag` that still lies about: one a keeper shows on
// its shelf has no collider left to pick it up by.
engine::SceneObject* NearestToCarry(const engine::World& world, const std::string& tag, Vector3 from) {
  engine::SceneObject* nearest = nullptr;
  float best = 0;
  const auto pickable = [](const InventoryObject& item) {
    for (const engine::Collider* collider : item.Object().GetComponents<engine::Collider>())
      if (collider->IsActiveAndEnabled() && !collider->isTrigger) return true;
    return false;
  };
  for (InventoryObject* item : world.FindAll<InventoryObject>()) {
    if (item->ObjectiveTag() != tag || !item->IsAvailable() || !item->Object().ActiveInHierarchy() || !pickable(*item))
      continue;
    const float distance = (item->Object().GetTransform().Position() - from).Length();
    if (!nearest || distance < best) {
      nearest = &item->Object();
      best = distance;
    }
  }
  return nearest;
}

// Every usable thing under `object` (itself first), active ones only, in the order they stand.
void UsableThings(engine::SceneObject& object, std::vector<engine::SceneObject*>& found) {
  if (!object.ActiveInHierarchy()) return;
  if (IsUsable(object)) found.push_back(&object);
  for (engine::Transform* child : object.GetTransform().Children()) UsableThings(child->Object(), found);
}

// The point a player aims at to use a thing: on its use collider, the part of a box nearest the
// eye (its visible face, a little inside the edges), the point of a sphere nearest the eye (a
// cabinet's sphere lies mostly in the wall behind it; only its near cap shows), else the
// capsule's skin nearest the eye, else the collider's centre, else where it stands.
Vector3 UsePoint(const engine::SceneObject& thing, Vector3 eye) {
  const engine::Collider* collider = thing.GetComponent<engine::Collider>();
  if (!collider) return thing.GetTransform().Position();
  const engine::ColliderShape shape = collider->Shape();
  if (shape.kind == engine::ColliderShape::Kind::Sphere) {
    const Vector3 centre = thing.GetTransform().TransformPoint(shape.center);
    const Vector3 scale = thing.GetTransform().LossyScale();
    const float radius = shape.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Vector3 out = eye - centre;
    // From inside it any point will do: the aim meets it at once.
    if (out.Length() <= radius) return centre;
    return centre + out.Normalized() * radius;
  }
  if (shape.kind == engine::ColliderShape::Kind::Capsule) {
    // A person (the seller): the point of the capsule's axis nearest the eye, out to its skin.
    const Vector3 local = thing.GetTransform().InverseTransformPoint(eye);
    const float half = std::max(0.0f, shape.height / 2 - shape.radius);
    Vector3 along = shape.center;
    const float offset = std::clamp(shape.direction == 0   ? local.x - shape.center.x
                                    : shape.direction == 2 ? local.z - shape.center.z
                                                           : local.y - shape.center.y,
                                    -half, half);
    (shape.direction == 0 ? along.x : shape.direction == 2 ? along.z : along.y) += offset;
    const Vector3 axis = thing.GetTransform().TransformPoint(along);
    const Vector3 scale = thing.GetTransform().LossyScale();
    const float radius = shape.radius * std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    const Vector3 out = eye - axis;
    return out.Length() <= radius ? axis : axis + out.Normalized() * radius;
  }
  if (shape.kind != engine::ColliderShape::Kind::Box) return thing.GetTransform().TransformPoint(shape.center);
  const Vector3 local = thing.GetTransform().InverseTransformPoint(eye);
  const Vector3 half = shape.size * (0.5f * FACE_INSET);
  const Vector3 nearest{std::clamp(local.x, shape.center.x - half.x, shape.center.x + half.x),
                        std::clamp(local.y, shape.center.y - half.y, shape.center.y + half.y),
                        std::clamp(local.z, shape.center.z - half.z, shape.center.z + half.z)};
  return thing.GetTransform().TransformPoint(nearest);
}

// The centre of the active area that finishes the task by being stood in, if there is one.
std::optional<Vector3> TaskArea(const engine::World& world, int taskId, std::string& name) {
  for (TaskTriggerArea* area : world.FindAll<TaskTriggerArea>()) {
    if (area->_taskId != taskId || !area->Enabled() || !area->Object().ActiveInHierarchy()) continue;
    // One with no trigger to stand in only puts the world back as the task left it, at a load.
    const engine::SceneObject& object = area->Object();
    const engine::Collider* collider = object.GetComponent<engine::Collider>();
    if (!collider || !collider->isTrigger) continue;
    name = object.Name();
    return object.GetTransform().TransformPoint(collider->Shape().center);
  }
  return std::nullopt;
}

// Rilo's night form, patrolling: the one look of her that hunts the player.
const RiloAI* HuntingRilo(const engine::World& world) {
  for (const RiloAI* rilo : world.FindAll<RiloAI>())
    if (rilo->patrolEnabled && rilo->Enabled()) return rilo;
  return nullptr;
}

// Whether she is about to see the player: in reach of her eyes and nearly in their cone, with
// nothing between, or so near that she would catch them from behind.
bool WouldSee(const RiloAI& rilo, const engine::SceneObject& player) {
  const Vector3 her = rilo.GetTransform().Position();
  const Vector3 feet = player.GetTransform().Position();
  const float distance = Across(her, feet);
  if (distance < RILO_TOO_NEAR) return true;
  if (distance > rilo.visionRange * SIGHT_SHARE) return false;
  const Vector3 toPlayer{feet.x - her.x, 0, feet.z - her.z};
  const float off = std::abs(TurnDegrees(rilo.GetTransform().Forward(), toPlayer));
  if (off > rilo.visionAngle / 2 + SIGHT_MARGIN_DEGREES) return false;
  const Vector3 from = her + Vector3::Up() * RiloAI::EYE_HEIGHT;
  const Vector3 to = feet + Vector3::Up() * RiloAI::EYE_HEIGHT;
  for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(from, to - from, (to - from).Length(),
                                                                   engine::ALL_LAYERS, engine::QueryTriggers::Ignore)) {
    if (!hit.object || hit.object->GetTransform().IsChildOf(rilo.GetTransform())) continue;
    return hit.object == &player || hit.object->GetTransform().IsChildOf(player.GetTransform());
  }
  return true;
}

// How near the walk along `route` from `from` comes to `point`, across the ground.
float NearestPass(Vector3 from, const std::vector<Vector3>& route, Vector3 point) {
  float nearest = Across(from, point);
  for (const Vector3& corner : route) {
    const Vector3 leg{corner.x - from.x, 0, corner.z - from.z};
    const Vector3 toPoint{point.x - from.x, 0, point.z - from.z};
    const float length = leg.Length();
    const float along = length > 1e-4f ? std::clamp(Vector3::Dot(toPoint, leg) / length, 0.0f, length) : 0;
    const Vector3 passed = length > 1e-4f ? from + leg * (along / length) : from;
    nearest = std::min(nearest, Across(passed, point));
    from = corner;
  }
  return nearest;
}

// The places a player runs to at night: her patrol's points and the batteries' spots.
std::vector<Vector3> HidingPlaces(const engine::World& world, const RiloAI& rilo) {
  std::vector<Vector3> places;
  for (const engine::Ref<engine::SceneObject>& point : rilo.patrolPoints)
    if (const engine::SceneObject* object = point.Get()) places.push_back(object->GetTransform().Position());
  for (const BatteryRandomSpawner* spawner : world.FindAll<BatteryRandomSpawner>())
    for (const engine::Ref<engine::SceneObject>& point : spawner->spawnPoints)
      if (const engine::SceneObject* object = point.Get()) places.push_back(object->GetTransform().Position());
  return places;
}

// Whether the object at `paths` (or at one of "A|B") is shown.
bool Shows(const engine::World& world, const std::string& paths) {
  std::size_t from = 0;
  while (from <= paths.size()) {
    const std::size_t bar = std::min(paths.find('|', from), paths.size());
    const engine::SceneObject* object = world.Find(paths.substr(from, bar - from));
    if (object && object->ActiveInHierarchy()) return true;
    from = bar + 1;
  }
  return false;
}

// The leaves of the doors standing open and at rest: obstacles the mesh does not know.
std::vector<DoorLeaf> OpenLeaves(const engine::World& world) {
  std::vector<DoorLeaf> leaves;
  for (const DoorScript* door : world.FindAll<DoorScript>())
    if (door->isOpened && !door->Swinging() && door->Object().ActiveInHierarchy())
      if (const std::optional<DoorLeaf> leaf = LeafOf(door->Object())) leaves.push_back(*leaf);
  return leaves;
}

}  // namespace

Autoplay::Autoplay(std::optional<AutoplayGoal> goal, double patienceSeconds)
    : _goal(std::move(goal)), _patience(patienceSeconds) {}

double Autoplay::Now() const { return engine::World::Current().GetTime().realTime; }

void Autoplay::BeginFrame() {
  for (const std::function<void()>& step : std::exchange(_nextFrame, {})) step();
  if (!_pointerSteps.empty()) {
    const std::function<void()> step = std::move(_pointerSteps.front());
    _pointerSteps.erase(_pointerSteps.begin());
    step();
  }
  if (_finished) return;
  engine::World& world = engine::World::Current();
  const std::string scene = world.Scenes().ActiveSceneName();
  if (scene != _scene) {
    NoteTasksDoneAsTheSceneLeft();
    if (_finished) return;
    _scene = scene;
    _route.clear();
    if (_visitStepSince >= 0 && !_leavingVisit && _visits.Step().until == "scene:" + scene) {
      VisitStepDone();  // the step led here (the menu, and back into the game)
    } else if (_visitStepSince >= 0 || _leavingVisit) {
      Log::Warning("Autoplay: gave up the visit to ", _visits.Visit().name, ": its scene was left");
      _visits.GiveUp();
    }
    _visitStepSince = -1;
    _leavingVisit = false;
    Walk(false);
    Progress("scene " + scene);
    if (_goal && _goal->kind == AutoplayGoal::Kind::Scene && _goal->scene == scene) return Finish(0);
  }
  if (scene.empty()) return;
  if (CloseWhatCovers(world)) {
    // nothing else this frame: what covers the game takes every press
  } else if (scene == MENU_SCENE)
    PlayMenu(world);
  else
    PlayScene(world);
  if (!_finished && Now() - _lastProgress > _patience) ReportStuck(world);
}

// The last few things it did, for the stuck report.
void Autoplay::Tried(const std::string& step) {
  _tried.push_back(step + " at " + Seconds(Now()));
  Log::Debug("Autoplay: ", _tried.back());
  if (_tried.size() > TRIED_KEPT) _tried.erase(_tried.begin());
}

void Autoplay::Progress(const std::string& milestone) {
  _lastProgress = Now();
  _presses = 0;
  _arrived = false;
  _usedOn.clear();
  _stepsAsideFor.clear();
  _usedInTheWay.clear();
  Log::Info("Autoplay: ", milestone, " at ", Seconds(Now()));
}

void Autoplay::Finish(int status) {
  Walk(false);
  Run(false);
  _finished = true;
  _exitStatus = status;
  if (status == 0) Log::Info("Autoplay: reached ", _goal ? _goal->Describe() : "the end", " at ", Seconds(Now()));
  Input::RequestQuit();
}

// An ad (its close button comes once it may be closed), the rating question, the achievements:
// closed as a player would close them; true while one covers the game.
bool Autoplay::CloseWhatCovers(engine::World& world) {
  const engine::SceneObject* ad = world.Find(AD_OVERLAY);
  if (ad && ad->ActiveInHierarchy()) {
    Walk(false);
    _doing = "watching an ad";
    const engine::SceneObject* close = world.Find(AD_CLOSE);
    if (close && close->ActiveInHierarchy() && Now() - _lastClick > CLICK_EVERY) {
      Click(world, AD_CLOSE);
      Tried("closing an ad");
    }
    return true;
  }
  if (const engine::SceneObject* over = world.Find(GAME_OVER); over && over->ActiveInHierarchy()) {
    Walk(false);
    _doing = "caught, restarting";
    if (Now() - _lastClick > CLICK_EVERY) {
      Click(world, GAME_OVER_RESTART);
      ++_caught;
      Log::Info("Autoplay: caught by Rilo at ", Seconds(Now()), ", restarting (", _caught, " times caught)");
      Tried("restarting after being caught");
    }
    return true;
  }
  for (const auto& [popup, button] : POPUPS) {
    const engine::SceneObject* shown = world.Find(popup);
    if (!shown || !shown->ActiveInHierarchy()) continue;
    _lastCovered = popup;
    Walk(false);
    _doing = std::string("closing ") + popup;
    if (Now() - _lastClick > CLICK_EVERY) {
      Click(world, button);
      Tried(std::string("closing ") + popup);
    }
    return true;
  }
  return false;
}

// At night, Rilo near or her eyes on the player: away from her to the place furthest from her
// that the way there does not lead past her, until she has lost sight of it for a while.
bool Autoplay::HideFromRilo(engine::World& world) {
  const RiloAI* rilo = HuntingRilo(world);
  const engine::SceneObject* player = world.Find(PLAYER);
  engine::NavSystem* navigation = engine::NavSystem::Current();
  const engine::NavMeshData* mesh = navigation ? navigation->Mesh() : nullptr;
  if (!rilo || !player || !mesh) return false;
  const Vector3 her = rilo->GetTransform().Position();
  const Vector3 feet = player->GetTransform().Position();
  const bool seen = rilo->isAlerting || rilo->isChasing;
  if ((seen || WouldSee(*rilo, *player)) && CanDashPast(*mesh, feet, her)) {
    // Faster than she runs, on a way that keeps clear of her: on to the task, running.
    Run(true);
    _runningUntil = Now() + HIDE_SECONDS;
    return false;
  }
  if (seen || WouldSee(*rilo, *player)) {
    if (Now() > _hidingUntil) {
      _hidingSince = Now();
      Tried("hiding from Rilo, " + std::to_string(static_cast<int>(Across(her, feet))) + " m away" +
            (seen ? ", seen" : ""));
      _hideChosen = -1e9;
    }
    _hidingUntil = Now() + HIDE_SECONDS;
  }
  if (Now() > _hidingUntil && Now() - _hidingUntil < HIDE_SECONDS && Now() - _hidingSince < HIDE_AT_MOST_SECONDS &&
      !WayClearOf(*mesh, feet, her)) {
    // Back out only once the way to the task's goal no longer leads past her.
    _hidingUntil = Now() + ROUTE_EVERY;
  }
  if (Now() > _hidingUntil) {
    Run(Now() < _runningUntil);
    return false;
  }
  Run(true);
  if (Now() - _hideChosen > HIDE_CHOSEN_EVERY) {
    _hideChosen = Now();
    float best = -1e9f;
    for (const Vector3& place : HidingPlaces(world, *rilo)) {
      const std::vector<Vector3> route = engine::FindRoute(*mesh, feet, place);
      if (route.empty()) continue;
      // Far from her, a way there that keeps clear of her, and the nearer the task's goal the better.
      const float clear = std::min(NearestPass(feet, route, her), RILO_PASSED_WITHIN);
      const float towardsGoal = _taskGoal ? Across(place, *_taskGoal) * GOAL_WEIGHT : 0;
      const float score = Across(place, her) + 10 * clear - towardsGoal;
      if (score > best) {
        best = score;
        _hidingPlace = route.back();
      }
    }
    _lastRoute = -1e9;  // a new way at once
  }
  _target = "a place away from Rilo";
  _hiding = true;
  WalkTo(_hidingPlace, "a place away from Rilo", false);
  _hiding = false;
  _doing = "hiding from Rilo: " + _doing;
  return true;
}

// The way to the task's goal, walked a moment ago, that passes her no nearer than it may while
// she stands far enough off not to catch up.
bool Autoplay::CanDashPast(const engine::NavMeshData& mesh, Vector3 feet, Vector3 her) const {
  if (!_taskGoal || Now() - _taskGoalAt > ROUTE_EVERY * 2 || Across(her, feet) < DASH_CLEAR_OF_RILO) return false;
  const std::vector<Vector3> route = engine::FindRoute(mesh, feet, *_taskGoal);
  return !route.empty() && NearestPass(feet, route, her) >= RILO_PASSED_WITHIN;
}

bool Autoplay::WayClearOf(const engine::NavMeshData& mesh, Vector3 feet, Vector3 her) const {
  if (!_taskGoal) return true;
  const std::vector<Vector3> route = engine::FindRoute(mesh, feet, *_taskGoal);
  return route.empty() || NearestPass(feet, route, her) > RILO_WAY_CLEAR;
}

// Shift held on the keyboard; by touch the joystick pushed past its range runs already.
void Autoplay::Run(bool running) {
  if (running == _running) return;
  _running = running;
  if (!Input::MouseActsAsTouch()) Input::FeedKey(Key::LeftShift, running);
}

// The menu: the saved game goes on, else a new one begins (and its question is answered yes).
void Autoplay::PlayMenu(engine::World& world) {
  if (VisitDue(nullptr) && PlayVisits(world)) return;  // a visit that leads through the menu
  _doing = "clicking through the menu";
  if (Now() - _lastClick < CLICK_EVERY) return;
  for (const char* button :
       {"Canvas/NewGameAskPanel/YesButton", "Canvas/MenuPanel/ContinueButton", "Canvas/MenuPanel/NewGameButton"}) {
    const engine::SceneObject* object = world.Find(button);
    if (object && object->ActiveInHierarchy()) return Click(world, button);
  }
}

void Autoplay::PlayScene(engine::World& world) {
  NoteDoneTasks();
  if (_finished) return;
  if (MiniHouseGameManager::Instance.Get()) return PlayMiniHouse(world);
  if (const engine::SceneObject* note = world.Find(NOTE_PANEL); note && note->ActiveInHierarchy()) {
    // Read: E puts the note down again. The note shows no touch control to do so, so on a
    // phone only its Back key (Escape) does.
    _doing = "putting the note down";
    Walk(false);
    if (Now() - _lastPress > PRESS_EVERY) {
      if (Input::MouseActsAsTouch())
        PressKey(Key::Escape);
      else
        Use();
      _lastPress = Now();
    }
    return;
  }
  if (HideFromRilo(world)) return;
  TaskManager* tasks = TaskManager::Instance.Get();
  TaskItem* task = tasks ? tasks->GetTaskById(tasks->AssignedTaskId) : nullptr;
  if (VisitDue(tasks)) {
    if (PlayVisits(world)) return;
  } else if (Shows(world, SHOP_WINDOW) && _visitStepSince < 0 && !_leavingVisit) {
    // The seller's window, opened by a talk on the way: closed again.
    _doing = "closing the seller's window";
    Walk(false);
    if (Now() - _lastClick > CLICK_EVERY) Click(world, SHOP_WINDOW_CLOSE);
    return;
  } else if (_visitStepSince >= 0 || _leavingVisit) {
    // Its time passed in the middle of a visit (night fell): what it opened is closed first.
    if (_leavingVisit)
      CloseWhatTheVisitLeft(world);
    else
      LeaveVisit(world, "its time passed");
    if (_leavingVisit) return;
  }
  if (!task || tasks->IsTaskDone(task->ID)) {
    _doing = "waiting for a task";
    _taskId = 0;
    Walk(false);
    return;
  }
  _taskId = task->ID;
  _target = task->MarkerName;
  engine::SceneObject* marker = task->MarkerName.empty() ? nullptr : world.Find(task->MarkerName);
  if (FetchKeyFor(world, marker) || FetchFor(world, *task, marker)) return;
  std::string areaName;
  if (const std::optional<Vector3> area = TaskArea(world, task->ID, areaName); area && !marker) {
    _target = areaName;
    _aimPoint = *area;
    WalkTo(*area, areaName, false);
    return;
  }
  if (!marker && task->MarkerName.empty() && NightIsComing(world)) {
    // The day's task ends with the countdown to the night (the time for the visits above).
    _doing = "waiting for the night";
    // The countdown running down is progress; one that stands still (the game paused) is not.
    const std::vector<TaskTimer*> timers = world.FindAll<TaskTimer>();
    const float left = timers.empty() ? 0 : timers.front()->remainingTime;
    if (left < _countdownLeft) _lastProgress = Now();
    _countdownLeft = left;
    Walk(false);
    return;
  }
  if (!marker) {
    _doing = "looking for the task's marker '" + task->MarkerName + "', which is not in the scene";
    Walk(false);
    return;
  }
  if (const std::optional<Vector3> area = TaskArea(world, task->ID, areaName)) {
    _target = areaName;
    _aimPoint = *area;
    WalkTo(*area, areaName, false);
    return;
  }
  Approach(world, *marker);
}

// The visit's scene and task, now; one whose scene the story has left behind is left out.
bool Autoplay::VisitDue(const TaskManager* tasks) {
  const auto order = [](const std::string& scene) {
    const auto found = std::find(std::begin(STORY_SCENES), std::end(STORY_SCENES), scene);
    return found == std::end(STORY_SCENES) ? -1 : static_cast<int>(found - std::begin(STORY_SCENES));
  };
  while (!_visits.Done() && order(_scene) > order(_visits.Visit().scene) && order(_visits.Visit().scene) >= 0) {
    Log::Info("Autoplay: the visit to ", _visits.Visit().name, " left out: ", _visits.Visit().scene, " is behind");
    _visits.GiveUp();
  }
  if (_visits.Done()) return false;
  if (_visits.Started()) return _visits.StepScene() == _scene;  // its later steps may lead elsewhere
  const AutoplayVisit& visit = _visits.Visit();
  if (!tasks || visit.scene != _scene) return false;
  const bool onItsTask = tasks->AssignedTaskId == visit.task && !tasks->IsTaskDone(visit.task);
  // One that waits for its moment may be made as soon as nothing stands in its way.
  const bool taskGiven = tasks->AssignedTaskId != 0 && !tasks->IsTaskDone(tasks->AssignedTaskId);
  if (!onItsTask && !(visit.notYet && taskGiven)) return false;
  const engine::World& world = engine::World::Current();
  std::string why = visit.leftOutIf ? visit.leftOutIf(world) : "";
  if (why.empty()) {
    const std::string wait = visit.notYet ? visit.notYet(world) : "";
    if (wait.empty()) return true;
    if (!onItsTask) return false;
    why = wait;  // its last chance
  }
  Log::Info("Autoplay: the visit to ", visit.name, " left out: ", why);
  _visits.GiveUp();
  return VisitDue(tasks);
}

// "Parent/*" names the parent's first child that shows (a window's first entry).
std::string Resolved(const engine::World& world, const std::string& target) {
  if (!target.ends_with("/*")) return target;
  const std::string parent = target.substr(0, target.size() - 2);
  const engine::SceneObject* object = world.Find(parent);
  if (!object) return parent;
  for (const engine::Transform* child : object->GetTransform().Children())
    if (child->Object().ActiveInHierarchy() && !child->Object().IsDestroying())
      return parent + "/" + child->Object().Name();
  return parent + "/(none)";
}

// The next step of the visits beside the story; false when none is left.
bool Autoplay::PlayVisits(engine::World& world) {
  if (_visits.Done()) return false;
  if (_leavingVisit) return CloseWhatTheVisitLeft(world), true;
  const AutoplayStep& step = _visits.Step();
  if (_visitStepSince < 0) {
    _visitStepSince = Now();
    _visitActedAt = -1e9;
    _lastCovered.clear();
    _boardSeen = false;
    Tried("visiting " + _visits.Visit().name + ": " + (step.target.empty() ? step.until : step.target));
  }
  if (Now() - _visitStepSince > AutoplayVisits::STEP_PATIENCE) {
    LeaveVisit(world, "'" + (step.until.empty() ? step.target : step.until) + "' never came");
    return true;
  }
  _doing = "visiting " + _visits.Visit().name;
  if (!step.until.empty() && (Shows(world, step.until) || _lastCovered == step.until)) return VisitStepDone(), true;
  if (step.seen && step.seen(world)) return VisitStepDone(), true;
  if (!step.skipIf.empty() &&
      (step.skipIf.starts_with('!') ? !Shows(world, step.skipIf.substr(1)) : Shows(world, step.skipIf)))
    return VisitStepDone(), true;
  if (step.kind == AutoplayStep::Kind::Use) {
    engine::SceneObject* thing = world.Find(step.target);
    if (!thing || !thing->ActiveInHierarchy()) {
      LeaveVisit(world, "no '" + step.target + "' to use");
      return true;
    }
    _target = thing->Name();
    if (_usedOn[thing->Name()] > 0 && Now() - _lastPress < USE_AGAIN_SECONDS) {
      // Used: what it starts (the console's camera moving to its screen) is given its time.
      Walk(false);
      return true;
    }
    // Used as often as it takes (the seller talks three times before his shop opens).
    _usedOn[thing->Name()] = std::min(_usedOn[thing->Name()], PRESSES_BEFORE_WALKING_IN - 1);
    Approach(world, *thing);
    return true;
  }
  if (step.kind == AutoplayStep::Kind::Hang) return HangOnAWall(world), true;
  Walk(false);
  if (step.kind == AutoplayStep::Kind::See) return true;
  if (step.kind == AutoplayStep::Kind::Cut) {
    if (!_pointerSteps.empty()) return true;
    if (CutOnTheBoard(world)) {
      _boardSeen = true;
      _visitStepSince = Now();  // cutting on: the step's patience counts from the last cut
    } else if (_boardSeen && !BoardShows(world)) {
      VisitStepDone();
    }
    return true;
  }
  // A click or a press once, and again only after a while without its effect.
  if (Now() - _visitActedAt < VISIT_RETRY_SECONDS || Now() - _lastClick < CLICK_EVERY) return true;
  if (step.kind == AutoplayStep::Kind::Pause || step.kind == AutoplayStep::Kind::Tools) {
    const bool pause = step.kind == AutoplayStep::Kind::Pause;
    if (Input::MouseActsAsTouch())
      Click(world, pause ? PAUSE_BUTTON : TOOLS_BUTTON);
    else
      PressKey(pause ? Key::Escape : Key::Tab);
  } else {
    const std::string target = Resolved(world, step.target);
    if (!Shows(world, target)) return true;
    Click(world, target);
  }
  _visitActedAt = Now();
  if (step.until.empty() && !step.seen) VisitStepDone();
  return true;
}

void Autoplay::VisitStepDone() {
  const AutoplayStep& step = _visits.Step();
  const std::string visit = _visits.Visit().name;
  if (!step.milestone.empty()) Progress(step.milestone);
  if (_visits.Next()) Progress(visit + " visited");
  _visitStepSince = -1;
}

// A visit that cannot go on: what it left open is closed, and the story goes on.
void Autoplay::LeaveVisit(engine::World& world, const std::string& why) {
  Log::Warning("Autoplay: gave up the visit to ", _visits.Visit().name, " at ", Seconds(Now()), ": ", why,
               _lastCovered.empty() ? "" : " ('" + _lastCovered + "' came instead)");
  _leavingVisit = true;
  CloseWhatTheVisitLeft(world);
}

// Its way out, one button a click, until none of them shows.
void Autoplay::CloseWhatTheVisitLeft(engine::World& world) {
  Walk(false);
  _doing = "closing what the visit to " + _visits.Visit().name + " left open";
  if (Now() - _lastClick < CLICK_EVERY) return;
  for (const std::string& button : _visits.Visit().wayOut)
    if (Shows(world, button)) return Click(world, button);
  _leavingVisit = false;
  _visits.GiveUp();
  _visitStepSince = -1;
}

// The piece being placed (a poster) follows the aim: the nearest wall's face is walked up to
// and aimed at, and the piece placed (a left click; by touch the place button) once it may
// stand there. Done when no piece is being placed any more after that.
void Autoplay::HangOnAWall(engine::World& world) {
  const std::vector<InventoryManager*> shops = world.FindAll<InventoryManager>();
  const InventoryManager* shop = shops.empty() ? nullptr : shops.front();
  if (!shop || !shop->CreatedObject.Get()) {
    if (_visitActedAt > _visitStepSince) VisitStepDone();
    return;
  }
  const ObjectPlacing* checker = shop->currentPlacingScript.Get();
  if (checker && checker->CanLocate) return PlaceThePiece(world);  // where it shows, it may hang
  const Vector3 eye = engine::Camera::Main()->GetTransform().Position();
  const engine::SceneObject* wall = nullptr;
  Vector3 face;
  for (engine::SceneObject* candidate : world.FindAllWithTag(WALL_TAG)) {
    const Vector3 point = UsePoint(*candidate, eye);
    if (!wall || Across(point, eye) < Across(face, eye)) {
      wall = candidate;
      face = point;
    }
  }
  if (!wall) return LeaveVisit(world, "no wall to hang it on");
  face.y = eye.y - HANG_BELOW_EYE;
  _target = wall->Name();
  _aimPoint = face;
  if (Across(face, eye) > HANG_FROM) {
    Vector3 away = eye - face;
    away.y = 0;
    const Vector3 stand = face + away.Normalized() * (HANG_FROM * 0.8f);
    return WalkTo({stand.x, eye.y, stand.z}, wall->Name(), false);
  }
  Walk(false);
  _doing = "hanging the poster on '" + wall->Name() + "'";
  LookTowards(face, true, AIM_WITHIN_DEGREES);
}

// A left click places the piece; by touch the place button.
void Autoplay::PlaceThePiece(engine::World& world) {
  Walk(false);
  if (Now() - _lastClick < CLICK_EVERY) return;
  if (Input::MouseActsAsTouch()) {
    Click(world, PLACE_BUTTON);
  } else {
    _lastClick = Now();
    Input::FeedMouseButton(0, true);
    _nextFrame.push_back([] { Input::FeedMouseButton(0, false); });
  }
  _visitActedAt = Now();
  Tried("placing the poster");
}

bool Autoplay::BoardShows(const engine::World& world) const {
  for (const CookingGameManager* cooking : world.FindAll<CookingGameManager>())
    if (const engine::Camera* board = cooking->miniGameCamera.Get(); board && board->IsActiveAndEnabled()) return true;
  return false;
}

// The mini house, seen from above: its games take the pointer, not the walk. The clothes
// are dragged into the bin one by one, the products bought in the shop, and each vegetable
// on the board tapped until it is cut up.
void Autoplay::PlayMiniHouse(engine::World& world) {
  if (!_pointerSteps.empty()) return;  // a drag or a tap still on its way
  TaskManager* tasks = TaskManager::Instance.Get();
  const int task = tasks ? tasks->AssignedTaskId : 0;
  _taskId = task;
  if (CutOnTheBoard(world)) return;
  const engine::Camera* camera = engine::Camera::Main();
  const engine::SceneObject* bin = world.FindWithTag(Draggable3DObject::TRASH_BIN_TAG);
  for (Draggable3DObject* piece : world.FindAll<Draggable3DObject>()) {
    if (!camera || !bin || piece->isSnapping || !piece->Object().ActiveInHierarchy()) continue;
    _target = piece->Name();
    _doing = "dragging '" + piece->Name() + "' into the bin";
    const Vector3 from = camera->WorldToScreenPoint(piece->GetTransform().Position());
    const Vector3 to = camera->WorldToScreenPoint(bin->GetTransform().Position());
    Drag({from.x, from.y}, {to.x, to.y});
    Tried("dragging '" + piece->Name() + "' into the bin");
    return;
  }
  const engine::SceneObject* shop = world.Find(MINI_SHOP);
  if (task == MINI_HOUSE_SHOPPING && tasks && !tasks->IsTaskDone(task)) {
    _doing = "buying the products in the shop";
    if (Now() - _lastClick < CLICK_EVERY) return;
    const bool open = shop && shop->ActiveInHierarchy();
    Click(world, open ? MINI_SHOP_BUY : MINI_SHOP_BUTTON);
    Tried(open ? "buying the products" : "opening the shop");
    return;
  }
  _doing = "waiting in the mini house";
}

// The cooking board's camera shows while a vegetable lies on it: a tap on it, every so often,
// until it is cut up. True while there is one to cut.
bool Autoplay::CutOnTheBoard(engine::World& world) {
  const std::vector<CookingGameManager*> cookings = world.FindAll<CookingGameManager>();
  const CookingGameManager* cooking = cookings.empty() ? nullptr : cookings.front();
  const engine::Camera* board = cooking ? cooking->miniGameCamera.Get() : nullptr;
  const engine::SceneObject* vegetable = cooking ? cooking->currentVegetable.Get() : nullptr;
  if (!board || !board->IsActiveAndEnabled() || !vegetable || !vegetable->ActiveInHierarchy()) return false;
  _target = vegetable->Name();
  _doing = "cutting '" + vegetable->Name() + "' on the board";
  if (Now() - _lastPress < TAP_EVERY) return true;
  _lastPress = Now();
  ++_presses;
  const Vector3 at = board->WorldToScreenPoint(vegetable->GetTransform().Position());
  Tap({at.x, at.y});
  return true;
}

// A press at `at` and its release, a frame apart, as a finger (or the mouse) gives them.
void Autoplay::Tap(engine::Vector2 at) {
  _pointerSteps.push_back([at] { Input::FeedMouseMove(at, {}); });
  _pointerSteps.push_back([] { Input::FeedMouseButton(0, true); });
  _pointerSteps.push_back([] { Input::FeedMouseButton(0, false); });
}

// A press on `from`, moved over a few frames onto `to`, and let go there.
void Autoplay::Drag(engine::Vector2 from, engine::Vector2 to) {
  _pointerSteps.push_back([from] { Input::FeedMouseMove(from, {}); });
  _pointerSteps.push_back([] { Input::FeedMouseButton(0, true); });
  engine::Vector2 at = from;
  for (int step = 1; step <= DRAG_FRAMES; ++step) {
    const engine::Vector2 next = from + (to - from) * (static_cast<float>(step) / DRAG_FRAMES);
    _pointerSteps.push_back([at, next] { Input::FeedMouseMove(next, next - at); });
    at = next;
  }
  _pointerSteps.push_back([] { Input::FeedMouseButton(0, false); });
  // The piece glides into the bin and is taken out of the house.
  for (int wait = 0; wait < DRAG_SETTLE_FRAMES; ++wait) _pointerSteps.push_back([] {});
}

// A locked door or drawer under the task's marker whose key the player has not picked up:
// the key first, where it lies in reach (one still shut away, in a closed cabinet, is not).
bool Autoplay::FetchKeyFor(engine::World& world, engine::SceneObject* marker) {
  const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  if (!marker || !hero) return false;
  std::vector<engine::SceneObject*> things;
  UsableThings(*marker, things);
  int keyId = 0;
  for (const engine::SceneObject* thing : things) {
    if (const DoorScript* door = thing->GetComponent<DoorScript>(); door && door->isLocked)
      keyId = door->KeyID_ToOpen;
    else if (const DrawerScript* drawer = thing->GetComponent<DrawerScript>(); drawer && drawer->isLocked)
      keyId = drawer->KeyID_ToOpen;
    if (keyId != 0) break;
  }
  const std::vector<int>& held = hero->Keys_Grabbed;
  if (keyId == 0 || std::find(held.begin(), held.end(), keyId) != held.end()) return false;
  for (KeyScript* key : world.FindAll<KeyScript>()) {
    engine::SceneObject& object = key->Object();
    const ItemScript* item = object.GetComponent<ItemScript>();
    if (key->KeyID != keyId || key->isGrabbed || !object.ActiveInHierarchy() || !item || !item->Enabled()) continue;
    if (_fetching != &object) {
      _fetching = &object;
      _usedOn.erase(object.Name());
      Tried("fetching the key '" + object.Name() + "' for '" + marker->Name() + "'");
    }
    _target = object.Name();
    Approach(world, object);
    return true;
  }
  return false;
}

// Things to carry first: the task's own kind (its objective tag), or what the keeper its marker
// names still takes, while the player's pockets hold none of it.
bool Autoplay::FetchFor(engine::World& world, const TaskItem& task, engine::SceneObject* marker) {
  std::string wanted = task.ObjectiveTag;
  if (const Inventory* keeper = marker ? marker->GetComponent<Inventory>() : nullptr) {
    const bool full = static_cast<int>(keeper->_storage.size()) >= keeper->_capacity;
    if (full || PlayerCarries(world, *keeper) || keeper->_neededObjectiveTags.empty()) return false;
    wanted = keeper->_neededObjectiveTags.front();
  }
  if (wanted.empty()) return false;
  const engine::Camera* camera = engine::Camera::Main();
  engine::SceneObject* item = camera ? NearestToCarry(world, wanted, camera->GetTransform().Position()) : nullptr;
  if (!item) return false;
  if (_fetching != item) {
    _fetching = item;
    _usedOn.erase(item->Name());  // each one found is a new thing to pick up
    Tried("fetching '" + item->Name() + "'");
  }
  _target = item->Name();
  Approach(world, *item);
  return true;
}

void Autoplay::NoteDoneTasks() {
  TaskManager* tasks = TaskManager::Instance.Get();
  if (!tasks) return;
  NoteNights(*tasks);
  if (_finished) return;
  NoteCountDown(*tasks);
  _sceneTasks.clear();
  for (const engine::Ref<TaskItem>& ref : tasks->LoadedTasks()) {
    const TaskItem* task = ref.Get();
    if (!task) continue;
    _sceneTasks.push_back(task->ID);
    if (tasks->IsTaskDone(task->ID))
      NoteDone(task->ID);
    else
      _doneTasks.erase(_scene + "/" + std::to_string(task->ID));  // each night's tasks count again
    if (_finished) return;
  }
}

// A night is under way while a night's task is given; a day's task given after it means the
// night was survived.
void Autoplay::NoteNights(TaskManager& tasks) {
  const TaskItem* task = tasks.GetTaskById(tasks.AssignedTaskId);
  if (!task) return;
  if (!task->isDay && !tasks.IsTaskDone(task->ID)) {
    _atNight = true;
    return;
  }
  if (!_atNight || !task->isDay) return;
  _atNight = false;
  ++_nightsSurvived;
  Progress("night " + std::to_string(_nightsSurvived) + " survived");
  if (_goal && _goal->kind == AutoplayGoal::Kind::Night && _goal->night == _nightsSurvived) Finish(0);
}

// A task of several things (four batteries) is progress with each one found.
void Autoplay::NoteCountDown(TaskManager& tasks) {
  const TaskItem* task = tasks.GetTaskById(tasks.AssignedTaskId);
  const int left = task && !tasks.IsTaskDone(task->ID) ? task->RemainingAmount : 0;
  const int id = task ? task->ID : 0;
  if (id == _countingTask && left < _countLeft && left > 0)
    Progress("task " + std::to_string(id) + ", " + std::to_string(left) + " of " + std::to_string(task->TotalAmount) +
             " left");
  _countingTask = id;
  _countLeft = left;
}

// A task done on the frame its scene is left (the front door's) is only in the store by then.
void Autoplay::NoteTasksDoneAsTheSceneLeft() {
  for (int id : std::exchange(_sceneTasks, {})) {
    if (engine::SettingsStore::Main().GetInt("Task" + std::to_string(id)) == 1) NoteDone(id);
    if (_finished) return;
  }
}

void Autoplay::NoteDone(int taskId) {
  if (!_doneTasks.insert(_scene + "/" + std::to_string(taskId)).second) return;
  Progress("task " + std::to_string(taskId) + " done");
  if (_goal && _goal->kind == AutoplayGoal::Kind::Task && _goal->task == taskId) Finish(0);
}

// Walks the mesh's route to the thing, then aims at its use collider and presses E.
void Autoplay::Approach(engine::World& world, engine::SceneObject& marker) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    _doing = "looking for the player's camera";
    return;
  }
  const Vector3 eye = camera->GetTransform().Position();
  // The thing to use: the first under the marker not yet used enough (a cabinet, then the key in it).
  std::vector<engine::SceneObject*> things;
  UsableThings(marker, things);
  engine::SceneObject* thing = things.empty() ? &marker : things.back();
  bool unusedLeft = false;
  for (engine::SceneObject* candidate : things)
    if (_usedOn[candidate->Name()] < PRESSES_BEFORE_WALKING_IN && !StandsOpen(*candidate)) {
      thing = candidate;
      unusedLeft = true;
      break;
    }
  const bool usable = !things.empty();
  _aimPoint = UsePoint(*thing, eye);
  const float distance = (_aimPoint - eye).Length();
  // Close enough, or as close as the ground leads and within the aim's reach.
  const bool near = distance < USE_DISTANCE || (_arrived && distance < HeroPlayerScript::REACH - 0.05f);
  if (usable && near && !unusedLeft) {
    // Used and still not done: a door that opened, or a place to stand in past it.
    _doing = "walking into '" + marker.Name() + "' after pressing E";
    Walk(LookTowards(_aimPoint, false, WALK_WITHIN_DEGREES));
    return;
  }
  if (usable && !near && _arrived && Across(_aimPoint, eye) < UNDERFOOT && Now() >= _backUntil) {
    // Come to stand over a thing on the floor: too far down to reach from here. A step back.
    _backUntil = Now() + SIDESTEP_SECONDS;
    Tried("a step back from '" + thing->Name() + "', underfoot");
  }
  if (usable && Now() < _backUntil && Across(_aimPoint, eye) < UNDERFOOT * 2) {
    _doing = "stepping back from '" + thing->Name() + "', which lies underfoot";
    Move(-1, 0);
    LookTowards(_aimPoint, true, AIM_WITHIN_DEGREES);
    return;
  }
  if (usable && near && Now() < _sidestepUntil) {
    _doing = "stepping aside to see '" + thing->Name() + "' past what hides it";
    Move(0, _sidestepSide);
    return;
  }
  if (usable && near && Now() < _backUntil) {
    // Back only until the look bends far enough to meet it.
    _doing = "stepping back from '" + thing->Name() + "' to look down at it";
    if (LookTowards(_aimPoint, true, AIM_WITHIN_DEGREES)) {
      _backUntil = Now();
      Walk(false);
    } else {
      Move(-1, 0);
    }
    return;
  }
  if (usable && near && -PitchDegrees(_aimPoint - eye) > LookDownLimit() - LOOK_LIMIT_MARGIN) {
    // Lower than the look bends down from here (a drawer under a desk's edge): back off by
    // short steps, each let come to rest, until it is not; this near it is within reach.
    _arrived = true;
    _doing = "backing off from '" + thing->Name() + "', too far down to look at from here";
    LookTowards(_aimPoint, true, AIM_WITHIN_DEGREES);
    if (Now() - _lastNudge > NUDGE_EVERY) {
      _lastNudge = Now();
      Tried("a short step back from '" + thing->Name() + "', under the look");
    }
    if (Now() - _lastNudge < NUDGE_SECONDS)
      Move(-1, 0);
    else
      Walk(false);
    return;
  }
  if (usable && near) {
    Walk(false);
    _doing = "aiming at '" + thing->Name() + "' and pressing E";
    const bool aimed = LookTowards(_aimPoint, true, AIM_WITHIN_DEGREES);
    // The patience counts from when the aiming began, not from an aim that landed on another
    // thing before the walk here.
    const bool aimingOn = Now() - _aimingLast < AIM_PATIENCE / 4;
    _aimingLast = Now();
    if (aimed || !aimingOn || _aimingSince < _lastPress) _aimingSince = Now();
    if (Now() - _aimingSince > AIM_PATIENCE) {
      // The look cannot bend that far down (or up) from here: a step back.
      _backUntil = Now() + SIDESTEP_SECONDS;
      _aimingSince = Now();
      Tried("a step back from '" + thing->Name() + "'");
    }
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    const bool highlighted = hero && hero->InteractableObject.Get();
    if ((aimed || highlighted) && Now() - _lastPress > PRESS_EVERY) {
      Use();
      _lastPress = Now();
      ++_presses;
      // Something that opens and closes took the press when it was highlighted: again would close it.
      const bool toggles = thing->GetComponent<DoorScript>() || thing->GetComponent<DrawerScript>() ||
                           thing->GetComponent<CabinetScript>();
      _usedOn[thing->Name()] = highlighted && toggles ? PRESSES_BEFORE_WALKING_IN : _usedOn[thing->Name()] + 1;
      if (!highlighted && _usedOn[thing->Name()] >= PRESSES_BEFORE_WALKING_IN - 1 &&
          _stepsAsideFor[thing->Name()] < STEPS_ASIDE_TO_SEE) {
        // Aimed at and not taken: something else meets the aim first. Another angle, and again.
        ++_stepsAsideFor[thing->Name()];
        _usedOn[thing->Name()] = 0;
        _sidestepSide = _sidestepSide > 0 ? -1 : 1;
        _sidestepUntil = Now() + SIDESTEP_SECONDS;
      }
      Tried("E at '" + thing->Name() + "'" + (highlighted ? " (highlighted)" : " (not highlighted)"));
    }
    return;
  }
  (void)world;
  WalkTo(_aimPoint, marker.Name(), usable);
}

// Follows the mesh's route to `goal`; a usable thing in the way (a door) is used on the way.
void Autoplay::WalkTo(Vector3 goal, const std::string& name, bool usable) {
  const Vector3 eye = engine::Camera::Main()->GetTransform().Position();
  if (!_hiding) {
    _taskGoal = goal;
    _taskGoalAt = Now();
  }
  if (_route.empty() || Now() - _lastRoute > ROUTE_EVERY) {
    _lastRoute = Now();
    _corner = 0;
    engine::NavSystem* navigation = engine::NavSystem::Current();
    const engine::NavMeshData* mesh = navigation ? navigation->Mesh() : nullptr;
    _route = mesh ? engine::FindRoute(*mesh, eye, goal) : std::vector<Vector3>{};
    if (_route.empty()) _route = {goal};  // no mesh: straight at it
    _route = RouteRoundLeaves(eye, _route, OpenLeaves(engine::World::Current()), LEAF_CLEARANCE);
  }
  while (_corner + 1 < _route.size() && Across(_route[_corner], eye) < WAYPOINT_REACHED) ++_corner;
  const Vector3 next = _route[_corner];
  const bool last = _corner + 1 == _route.size();
  if (Now() < _sidestepUntil) {
    _doing = "stepping aside on the way to '" + name + "'";
    Move(0, _sidestepSide);
    return;
  }
  if (KeepOutOfASwingingLeaf(eye)) return;
  if (UseWhatIsInTheWay(last ? goal : next)) return;
  // The route's end may lie further than the player's body lets it come (a desk's edge).
  _arrived = last && Across(next, eye) < (usable ? ROUTE_END_REACHED : WAYPOINT_REACHED);
  // Walking and held in place (a desk's edge, a wall) within reach: as near as the feet go to a
  // thing to use; otherwise something the mesh does not know (an open door's leaf, a box that
  // can be carried off) is stepped around, to either side in turn.
  // Held in place within the aim's reach of a thing to use is as near as the feet go; held
  // further off, something the mesh does not know (a box on the floor) is in the way.
  const bool blocked = Now() - _stillSince > BLOCKED_AFTER;
  const bool inReach = (goal - eye).Length() < HeroPlayerScript::REACH - 0.05f;
  if (blocked && usable && inReach) _arrived = true;
  if (blocked && !_arrived) {
    _sidestepSide = _sidestepSide > 0 ? -1 : 1;
    _sidestepUntil = Now() + SIDESTEP_SECONDS;
    _stillSince = Now();
    Tried(std::string("a step to the ") + (_sidestepSide > 0 ? "right" : "left"));
  }
  if (Across(eye, _stillAt) > BLOCKED_WITHIN) {
    _stillAt = eye;
    _stillSince = Now();
  }
  if (_arrived && !usable) {
    // At the place itself: a trigger's task is done by being there; walk on into it.
    _doing = "standing at '" + name + "'";
    Walk(true);
    return;
  }
  _doing = "walking to '" + name + "', corner " + std::to_string(_corner + 1) + " of " + std::to_string(_route.size());
  // Eyes level while walking: the look left down at the last thing used comes back up.
  const Vector3 heading = last ? goal : next;
  Walk(LookTowards({heading.x, eye.y, heading.z}, true, WALK_WITHIN_DEGREES));
}

// A usable thing right ahead on the way to `towards` (a closed door): aim at it and press E, a
// few times at most, as a player would before trying another way.
bool Autoplay::UseWhatIsInTheWay(Vector3 towards) {
  const Vector3 eye = engine::Camera::Main()->GetTransform().Position();
  Vector3 ahead = towards - eye;
  ahead.y = 0;
  if (ahead.Length() < 1e-3f) return false;
  const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast(eye, ahead.Normalized(), USE_DISTANCE, hit,
                                hero ? hero->LayersToCheck : engine::ALL_LAYERS, engine::QueryTriggers::Ignore) ||
      !hit.collider.Get())
    return false;
  engine::SceneObject& thing = hit.collider.Get()->Object();
  // Only a door is used to get past; anyone else in the way (the seller) is stepped round.
  if (!thing.GetComponent<DoorScript>() || _usedInTheWay[thing.Name()] >= PRESSES_BEFORE_WALKING_IN) return false;
  // An open door's leaf is not closed again: the route leads round it.
  if (thing.GetComponent<DoorScript>()->isOpened) return false;
  Walk(false);
  if (Now() - _lastPress < SWING_SECONDS) {
    // Used a moment ago: a door takes its second to swing; pressing again would close it.
    _doing = "waiting for '" + thing.Name() + "' to open";
    return true;
  }
  _doing = "using '" + thing.Name() + "', which is in the way";
  const Vector3 point = thing.GetTransform().TransformPoint(hit.collider.Get()->Shape().center);
  const bool aimed = LookTowards(point, true, AIM_WITHIN_DEGREES * 3);
  if (aimed && Now() - _lastPress > PRESS_EVERY) {
    Use();
    _lastPress = Now();
    ++_presses;
    ++_usedInTheWay[thing.Name()];
    Tried("E at '" + thing.Name() + "' in the way");
  }
  return true;
}

// A leaf swinging open or shut towards the body (the player's own nearness opens a door, and
// it may open towards whoever comes) stops against it and would stand across the doorway: the
// body keeps out of its sweep, stepping back out of it, until the leaf comes to rest. One that
// swings away is walked on past; one held longer (by someone else) is left to the route and the
// steps aside.
bool Autoplay::KeepOutOfASwingingLeaf(Vector3 eye) {
  for (const DoorScript* door : engine::World::Current().FindAll<DoorScript>()) {
    const std::optional<DoorLeaf> leaf =
        door->SweepsTowards(eye, SWING_CLEARANCE + SWING_WAIT_MARGIN) ? LeafOf(door->Object()) : std::nullopt;
    if (!leaf) continue;
    const float sweep = Across(leaf->hinge, leaf->end) + SWING_CLEARANCE;
    const float fromHinge = Across(eye, leaf->hinge);
    if (fromHinge > sweep + SWING_WAIT_MARGIN) continue;
    if (door != _swingingDoor) {
      _swingingDoor = door;
      _swingWaitSince = Now();
      Tried("out of the swing of '" + door->Name() + "'");
    }
    if (Now() - _swingWaitSince > SWING_PATIENCE) return false;
    _doing = "keeping out of the swing of '" + door->Name() + "'";
    const Vector3 toHinge = leaf->hinge - eye;
    const bool facingIt = Vector3::Dot(engine::Camera::Main()->GetTransform().Forward(), toHinge) > 0;
    Move(fromHinge < sweep ? (facingIt ? -1 : 1) : 0, 0);
    return true;
  }
  _swingingDoor = nullptr;  // none swings near: the next swing is waited for afresh
  return false;
}

bool Autoplay::LookTowards(Vector3 point, bool pitchToo, float withinDegrees) {
  const engine::Camera* camera = engine::Camera::Main();
  const Vector3 eye = camera->GetTransform().Position();
  const Vector3 forward = camera->GetTransform().Forward();
  const Vector3 wanted = point - eye;
  const float turn = TurnDegrees(forward, wanted);
  const float pitch = pitchToo ? PitchDegrees(wanted) - PitchDegrees(forward) : 0;
  Look(turn, pitch);
  return std::abs(turn) < withinDegrees && std::abs(pitch) < withinDegrees;
}

void Autoplay::Walk(bool forward) { Move(forward ? 1 : 0, 0); }

// W (and A or D), or on touch the joystick pushed by a finger that lands on its zone and drags
// next frame past the stick's range.
void Autoplay::Move(int forward, int side) {
  if (forward == _forward && side == _side) return;
  const bool mobile = Input::MouseActsAsTouch();
  if (!mobile) {
    Input::FeedKey(Key::W, forward > 0);
    Input::FeedKey(Key::S, forward < 0);
    Input::FeedKey(Key::A, side < 0);
    Input::FeedKey(Key::D, side > 0);
  }
  const bool wasMoving = _forward != 0 || _side != 0;
  if (!wasMoving) _stillSince = Now();  // held in place counts from the first step
  _forward = forward;
  _side = side;
  if (!mobile) return;
  const std::optional<engine::Vector2> zone = engine::ScreenTargets::Centre(engine::World::Current(), JOYSTICK_ZONE);
  if (!zone) {
    // Hidden with the HUD (caught, the game-over panel up): nothing to hold or let go.
    if (forward != 0 || side != 0) Log::Warning("Autoplay: no touch joystick at ", JOYSTICK_ZONE, " to walk with");
    return;
  }
  const engine::Vector2 pushed =
      *zone + engine::Vector2{static_cast<float>(side), static_cast<float>(forward)} * STICK_PUSH_PIXELS;
  if (forward == 0 && side == 0) {
    Input::FeedTouch(JOYSTICK_FINGER, engine::TouchPhase::Ended, *zone);
  } else if (wasMoving) {
    Input::FeedTouch(JOYSTICK_FINGER, engine::TouchPhase::Moved, pushed);
  } else {
    Input::FeedTouch(JOYSTICK_FINGER, engine::TouchPhase::Began, *zone);
    _nextFrame.push_back([pushed] { Input::FeedTouch(JOYSTICK_FINGER, engine::TouchPhase::Moved, pushed); });
  }
}

// The look turned by `yaw` and `pitch` degrees: the mouse moved, or a finger dragged on the look pad.
void Autoplay::Look(float yaw, float pitch) {
  const float sensitivity = std::max(engine::SettingsStore::Main().GetFloat("MouseSensivity", 1), 0.05f);
  if (!Input::MouseActsAsTouch()) {
    const float perPixel = Input::MOUSE_DEGREES_PER_PIXEL * sensitivity;
    const engine::Vector2 move{std::clamp(yaw / perPixel, -MOST_PIXELS_A_FRAME, MOST_PIXELS_A_FRAME),
                               std::clamp(pitch / perPixel, -MOST_PIXELS_A_FRAME, MOST_PIXELS_A_FRAME)};
    if (move.SquaredLength() > 1e-4f) Input::FeedMouseMove(Input::MousePosition(), move);
    return;
  }
  // The pad turns half a turn for a drag across the whole screen.
  const float perPixel = TOUCH_DEGREES_PER_WIDTH * sensitivity / static_cast<float>(engine::Screen::Width());
  const engine::Vector2 move{std::clamp(yaw / perPixel, -MOST_PIXELS_A_FRAME, MOST_PIXELS_A_FRAME),
                             std::clamp(pitch / perPixel, -MOST_PIXELS_A_FRAME, MOST_PIXELS_A_FRAME)};
  if (move.SquaredLength() < 1e-4f) return;
  const std::optional<engine::Vector2> pad = engine::ScreenTargets::Centre(engine::World::Current(), LOOK_PAD);
  if (!pad) return;
  if (!_lookFingerDown || (_lookAt - *pad).Length() > LOOK_DRAG_PIXELS) {
    // A fresh drag from the pad's middle; the old one, far out, lifts first.
    if (_lookFingerDown) Input::FeedTouch(LOOK_FINGER, engine::TouchPhase::Ended, _lookAt);
    _lookFingerDown = Input::FeedTouch(LOOK_FINGER, engine::TouchPhase::Began, *pad);
    _lookAt = *pad;
    return;
  }
  _lookAt = _lookAt + move;
  Input::FeedTouch(LOOK_FINGER, engine::TouchPhase::Moved, _lookAt);
}

void Autoplay::PressKey(Key key) {
  Input::FeedKey(key, true);
  _nextFrame.push_back([key] { Input::FeedKey(key, false); });
}

// E, or on touch a tap on the interact button.
void Autoplay::Use() {
  if (!Input::MouseActsAsTouch()) return PressKey(Key::E);
  const std::optional<engine::Vector2> button =
      engine::ScreenTargets::Centre(engine::World::Current(), INTERACT_BUTTON);
  if (!button) return;
  Input::FeedTouch(TAP_FINGER, engine::TouchPhase::Began, *button);
  const engine::Vector2 at = *button;
  _nextFrame.push_back([at] { Input::FeedTouch(TAP_FINGER, engine::TouchPhase::Ended, at); });
}

// Presses the button's centre as a mouse (or, on mobile, a finger) would, and lets go next frame.
void Autoplay::Click(engine::World& world, const std::string& button) {
  const std::optional<engine::Vector2> centre = engine::ScreenTargets::Centre(world, button);
  if (!centre) return;
  _lastClick = Now();
  Input::FeedMouseMove(*centre, {});
  Input::FeedMouseButton(0, true);
  _nextFrame.push_back([] { Input::FeedMouseButton(0, false); });
  Log::Info("Autoplay: click ", button);
}

void Autoplay::ReportStuck(engine::World& world) {
  std::ostringstream report;
  report << "Autoplay: stuck at " << Seconds(Now()) << " (no progress for " << Seconds(_patience) << ") in scene "
         << _scene;
  if (const engine::Camera* camera = engine::Camera::Main()) {
    const Vector3 eye = camera->GetTransform().Position();
    // What the aim meets: the guards that only stop bodies are no part of it.
    const HeroPlayerScript* hero = HeroPlayerScript::Instance.Get();
    const engine::LayerMask aimLayers = hero ? hero->LayersToCheck : engine::ALL_LAYERS;
    report << ", the player's eye at " << Text(eye);
    if (_taskId != 0) {
      report << "; on task " << _taskId << ", its thing '" << _target << "' used at " << Text(_aimPoint) << ", "
             << (_aimPoint - eye).Length() << " m away";
      // The collider in the way, on the line from the eye to the thing.
      const Vector3 towards = _aimPoint - eye;
      engine::RaycastHit between;
      if (towards.Length() > 1e-3f &&
          engine::Physics::Raycast(eye, towards.Normalized(), towards.Length(), between, aimLayers,
                                   engine::QueryTriggers::Ignore) &&
          between.collider.Get())
        report << "; in the way: '" << between.collider.Get()->Object().Name() << "' at " << between.distance << " m";
    }
    engine::RaycastHit aimed;
    if (engine::Physics::Raycast(eye, camera->GetTransform().Forward(), 10, aimed, aimLayers,
                                 engine::QueryTriggers::Ignore) &&
        aimed.collider.Get())
      report << "; the aim sees '" << aimed.collider.Get()->Object().Name() << "' at " << aimed.distance << " m";
    else
      report << "; the aim sees nothing within 10 m";
  }
  report << "; it was " << _doing << " (E pressed " << _presses << " times)";
  if (!_tried.empty()) {
    report << "; it tried:";
    for (const std::string& step : _tried) report << " " << step << ";";
  }
  (void)world;
  Log::Error(report.str());
  Finish(EXIT_STUCK);
}
