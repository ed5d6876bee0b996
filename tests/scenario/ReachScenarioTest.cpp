// Every usable thing of every story scene is used by the player's own aim: the
// executable runs with the player standing in front of the thing (the scene's copy
// moves the start), the mouse turns the view onto the middle and onto each edge of
// the thing's visible front (or top, for what lies flat), E is pressed, and the
// dump shows it used. Where those points are is measured on the scene loaded here,
// from the thing's meshes; a point the 1.5 m aim cannot reach from there is left out,
// and each row must keep its middle and at least two edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/render/MeshRenderer.h"
#include "game/interaction/ItemScript.h"
#include "tests/game/GameFixture.h"
#include "tests/scenario/PlacedPlayer.h"
#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;
using engine::Vector3;

constexpr float REACH = 1.45;  // a little short of the aim's 1.5 m
constexpr float DEGREES_PER_PIXEL = 0.4;
constexpr float START_YAW = 180, START_PITCH = 5;  // the look at start: south, a little down

enum class Face { Front, Top };

// How a use shows in the dump at the end of the run.
enum class Used {
  Gone,        // picked up
  Interacted,  // an interaction was accepted while the aim still rests on it
  Field,       // `what` is "Class.field" on the thing, equal to `value`
  Active,      // the object at `what` became active
  Warned,      // the HUD's warning says `what` (a work spot without its tool)
};

struct Reachable {
  int scene;
  const char* path;
  float x, z;   // where the player stands
  float floor;  // the height of the floor there
  Face face;
  Used used;
  const char* what = "";
  nlohmann::json value = nullptr;
  const char* on = nullptr;     // the object Used::Field reads, when not the thing itself
  float above = -1e9f;          // what shows of it starts this high (over a counter)
  const char* prefs = nullptr;  // the store at start (what the player carries to a keeper)
};

// For the test's name in the list of tests: the thing's path.
void PrintTo(const Reachable& thing, std::ostream* out) { *out << thing.path; }

constexpr float CURB = 0.12f;

const Reachable THINGS[] = {
    // The prologue's street.
    {1, "Street/HomeDoor", -6.9f, -4.0f, CURB, Face::Front, Used::Interacted},
    {1, "Street/IntroMailboxes", -6.85f, -2.4f, CURB, Face::Front, Used::Interacted},
    {1, "Street/IntroBakeryWindow", 7.2f, 2.0f, CURB, Face::Front, Used::Interacted},
    {1, "Street/IntroBusTimetable", 5.3f, -6.3f, CURB, Face::Front, Used::Interacted},
    {1, "Street/IntroFlickeringLamp", 4.0f, -10.85f, CURB, Face::Front, Used::Interacted},
    {1, "Street/IntroLostCatPoster", -6.9f, 8.0f, CURB, Face::Front, Used::Interacted},
    {1, "Seller/Man", 8.1f, 13.0f, CURB, Face::Front, Used::Interacted, "", nullptr, nullptr, CURB + 0.95f},
    // The player's room.
    {2, "Room/Cabinet", -2.3f, -1.5f, 0, Face::Front, Used::Field, "CabinetScript.isOpened", true},
    {2, "Room/Note", -1.75f, 0.75f, 0, Face::Top, Used::Field, "NoteScript.isReading", true},
    {2, "Room/DrawerKey", -3.3f, 0.6f, 0, Face::Top, Used::Gone},
    {2, "Room/Apple", -1.6f, 0.5f, 0, Face::Top, Used::Gone},
    {2, "Room/Water", -1.6f, 0.8f, 0, Face::Front, Used::Gone},
    {2, "Room/DirtySpot", -0.9f, 1.95f, 0, Face::Front, Used::Warned, "Clean Needed!"},
    {2, "Room/BrokenBoard", 2.95f, 0.0f, 0, Face::Front, Used::Warned, "Build Needed!"},
    {2, "Room/OldPaper", -2.95f, 0.0f, 0, Face::Front, Used::Field, "ItemScript.isInteracted", true},
    {2, "Room/Box", -1.0f, -0.85f, 0, Face::Top, Used::Field, "HeroPlayerScript.isHoldingBox", true, "Player"},
    {2, "Room/Box2", -1.7f, -0.75f, 0, Face::Top, Used::Field, "HeroPlayerScript.isHoldingBox", true, "Player"},
    {2, "Room/BedItem", 1.72f, 1.9f, 0, Face::Front, Used::Interacted},
    {2, "Room/Desk/Drawer", 2.9f, -1.6f, 0, Face::Front, Used::Interacted},
    {2, "Room/DoorLeft", -0.25f, -2.1f, 0, Face::Front, Used::Interacted},
    {2, "Room/DoorRight", 0.25f, -2.1f, 0, Face::Front, Used::Interacted},
    {2, "Room/Battery", 0.0f, -3.75f, 0, Face::Front, Used::Gone},
    {2, "Room/BatteryBlue", 2.55f, -1.3f, 0, Face::Front, Used::Gone},
    {2,
     "Room/Charger",
     -2.55f,
     -0.4f,
     0,
     Face::Front,
     Used::Field,
     "Inventory._storage",
     {"Battery"},
     nullptr,
     -1e9f,
     R"({"inventory0": "Battery;"})"},
    {2, "Room/Points/WardrobeDoors", -2.2f, -1.8f, 0, Face::Front, Used::Interacted},
    {2, "Room/Points/ChairBack", -2.5f, -0.55f, 0, Face::Front, Used::Interacted},
    {2, "Room/Points/Pillow", 1.72f, 2.5f, 0, Face::Top, Used::Interacted},
    {2, "Room/Points/FamilyPhoto", -1.0f, 1.95f, 0, Face::Front, Used::Interacted},
    {2, "Room/Points/Plant", -2.55f, 2.45f, 0, Face::Front, Used::Interacted},
    // Rilo's house.
    {4, "RiloRoomThings/Console", -8.15f, -1.5f, 0, Face::Front, Used::Active, "ConsoleCamera"},
    {4,
     "Night/BatteryKeeper",
     -2.2f,
     -2.4f,
     0,
     Face::Front,
     Used::Field,
     "Inventory._storage",
     {"Battery"},
     nullptr,
     -1e9f,
     R"({"inventory0": "Battery;"})"},
    {4, "Kitchen/CookingSpot", 8.2f, -2.6f, 0, Face::Front, Used::Active, "HUD/CookingGame"},
};

// Usable things the table leaves to other tests, and why.
const std::set<std::string> ELSEWHERE = {
    "Street/IntroKey",                        // shown once the bag is found empty: the story scenario takes it
    "Room/Cabinet/KeySpot/DoorKey",           // in the closed cabinet: the room's scenario takes it
    "Room/Desk/Drawer/BagSpot/MoneyBag",      // in the locked drawer: the story scenario takes it
    "Room/Desk/Smartphone",                   // off until its task: the story scenario plays it
    "Room/Bin",                               // a trigger that swallows boxes, not aimed at
    "Night/FirstNightBatteries/Battery",      // the first night's four (and the spawner's, made at nightfall): each
    "Night/FirstNightBatteries/BatteryBlue",  // lies on furniture in reach; the night scenario takes them
    "Night/FirstNightBatteries/BatteryGreen",
    "Night/FirstNightBatteries/BatteryRed",
    "Room/HallwayPoints/CoatHooks",  // shown once the hallway is reached: the story scenario
    "Room/HallwayPoints/ShoeRack",   //   looks at the coat hooks
    "House/RiloRoomDoor",            // Rilo's doors open as one comes near (DoorBeside below)
    "House/KitchenDoor",
    "House/StorageDoor",
    "House/BathroomDoor",
};

struct Box {
  Vector3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
  void Add(Vector3 p) {
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  Vector3 Centre() const { return (low + high) * 0.5f; }
};

// What the player sees of the thing: its meshes and its children's, but not those of a
// usable thing inside it (the cabinet's key) nor the interest points' hovering dot.
void AddMeshes(const engine::Transform& transform, Box& box, bool root) {
  const engine::SceneObject& object = transform.Object();
  if (!object.ActiveInHierarchy() || object.Name() == "Mark") return;
  if (!root && object.GetComponent<ItemScript>()) return;
  if (const auto* mesh = object.GetComponent<engine::MeshRenderer>()) {
    const float tall =
        mesh->mesh == engine::MeshPrimitive::Cylinder || mesh->mesh == engine::MeshPrimitive::Capsule ? 1 : 0.5f;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-tall, tall})
        for (float z : {-0.5f, 0.5f}) box.Add(transform.TransformPoint({x, y, z}));
  }
  for (const engine::Transform* child : transform.Children()) AddMeshes(*child, box, false);
}

struct AimPoint {
  const char* name;
  Vector3 at;
};

// The middle of the face the player sees and the middles of its four edges, a little inside.
std::vector<AimPoint> AimPoints(const Box& box, Vector3 eye, Face face) {
  const Vector3 c = box.Centre();
  const Vector3 half = (box.high - box.low) * 0.5f;
  auto inset = [](float h) { return h - std::min(0.04f, h * 0.3f); };
  if (face == Face::Top) {
    const Vector3 top{c.x, box.high.y, c.z};
    return {{"middle", top},
            {"left", top + Vector3{-inset(half.x), 0, 0}},
            {"right", top + Vector3{inset(half.x), 0, 0}},
            {"near", top + Vector3{0, 0, eye.z < c.z ? -inset(half.z) : inset(half.z)}},
            {"far", top + Vector3{0, 0, eye.z < c.z ? inset(half.z) : -inset(half.z)}}};
  }
  // The front: the side of the box facing the eye across the wider gap.
  const bool alongX = std::fabs(eye.x - c.x) - half.x > std::fabs(eye.z - c.z) - half.z;
  Vector3 front = c, side;
  if (alongX) {
    front.x = eye.x < c.x ? box.low.x : box.high.x;
    side = {0, 0, inset(half.z)};
  } else {
    front.z = eye.z < c.z ? box.low.z : box.high.z;
    side = {inset(half.x), 0, 0};
  }
  const Vector3 up{0, inset(half.y), 0};
  return {
      {"middle", front}, {"left", front - side}, {"right", front + side}, {"top", front + up}, {"bottom", front - up}};
}

// Mouse pixels that turn the start's look onto `target` from `eye`.
std::pair<float, float> MouseTo(Vector3 eye, Vector3 target) {
  const Vector3 d = target - eye;
  const float yaw = std::atan2(d.x, d.z) * 180 / static_cast<float>(M_PI);
  const float pitch = std::atan2(-d.y, std::hypot(d.x, d.z)) * 180 / static_cast<float>(M_PI);
  float turn = std::fmod(yaw - START_YAW + 540.0f, 360.0f) - 180.0f;
  return {turn / DEGREES_PER_PIXEL, (START_PITCH - pitch) / DEGREES_PER_PIXEL};
}

std::string UseScript(std::pair<float, float> mouse, bool hold) {
  nlohmann::json turn = {{"at", 0.3}, {"mouse_move", {mouse.first, mouse.second}}};
  return turn.dump() + "\n{\"at\": 1.4, \"key_down\": \"E\"}\n{\"at\": " + (hold ? "1.9" : "1.5") +
         ", \"key_up\": \"E\"}\n";
}

nlohmann::json Field(const nlohmann::json& dump, const std::string& path, const std::string& classAndField) {
  const std::size_t dot = classAndField.find('.');
  return FieldsOf(FindObject(dump, path), classAndField.substr(0, dot))[classAndField.substr(dot + 1)];
}

std::string WhyNotUsed(const Reachable& thing, const nlohmann::json& dump) {
  const nlohmann::json object = FindObject(dump, thing.path);
  const nlohmann::json hero = FieldsOf(FindObject(dump, "Player"), "HeroPlayerScript");
  switch (thing.used) {
    case Used::Gone:
      return object.is_null() ? "" : "still there";
    case Used::Interacted:
      if (double(hero["LastInteractedTime"]) < 1.0) return "no interaction accepted";
      return hero["InteractableObject"] == thing.path ? "" : "the aim rests on " + hero["InteractableObject"].dump();
    case Used::Field: {
      const nlohmann::json value = Field(dump, thing.on ? thing.on : thing.path, thing.what);
      return value == thing.value ? "" : std::string(thing.what) + " is " + value.dump();
    }
    case Used::Active: {
      const nlohmann::json shown = FindObject(dump, thing.what);
      return !shown.is_null() && bool(shown["active"]) ? "" : std::string(thing.what) + " not shown";
    }
    case Used::Warned: {
      const nlohmann::json text = FieldsOf(FindObject(dump, "HUD/Warning/Text"), "Text")["text"];
      return text == thing.what ? "" : "the warning says " + text.dump();
    }
  }
  return "";
}

class ReachTable : public GameFixture, public testing::WithParamInterface<Reachable> {};
class ReachCoverage : public GameFixture {};

}  // namespace

TEST_P(ReachTable, IsUsedByAimingAtItsMiddleAndEdgesFromWhereThePlayerStands) {
  const Reachable& thing = GetParam();
  ASSERT_TRUE(world.Scenes().LoadNow(thing.scene));
  Frames(1);
  engine::SceneObject* object = world.Find(thing.path);
  ASSERT_TRUE(object) << thing.path;
  Box box;
  AddMeshes(object->GetTransform(), box, true);
  ASSERT_LT(box.low.x, box.high.x) << thing.path << " shows no mesh";
  box.low.y = std::max(box.low.y, thing.above);
  // Where the eyes settle once the body stands (it is pushed clear of what it touches).
  ScenarioFolder standing;
  const std::string standingContent =
      ContentWithPlayerAt(standing, thing.scene, {thing.x, thing.floor + 0.05f, thing.z});
  const GameRun still = RunGame(standing,
                                {"--headless", "--scene", std::to_string(thing.scene), "--data-dir",
                                 (standing.path / "data").string(), "--seconds", "0.5", "--dump-objects"},
                                standingContent);
  ASSERT_EQ(still.exitCode, 0) << still.log;
  const nlohmann::json camera = FindObject(LastDump(still, true), "Player/Camera")["position"];
  const Vector3 eye{camera[0], camera[1], camera[2]};
  EXPECT_LT(std::hypot(eye.x - thing.x, eye.z - thing.z), 0.05f) << thing.path << ": the table's place is taken";
  int kept = 0;
  bool middleKept = false;
  for (const AimPoint& point : AimPoints(box, eye, thing.face)) {
    const float distance = (point.at - eye).Length();
    if (distance > REACH) continue;
    ++kept;
    middleKept |= std::string(point.name) == "middle";
    ScenarioFolder folder;
    const std::string environment = ContentWithPlayerAt(folder, thing.scene, {thing.x, thing.floor + 0.05f, thing.z});
    const auto script = folder.Write("use.jsonl", UseScript(MouseTo(eye, point.at), thing.used == Used::Warned));
    std::vector<std::string> arguments = {"--headless",
                                          "--scene",
                                          std::to_string(thing.scene),
                                          "--data-dir",
                                          (folder.path / "data").string(),
                                          "--seconds",
                                          "2.2",
                                          "--input-script",
                                          script.string(),
                                          "--dump-objects"};
    if (thing.prefs) arguments.insert(arguments.end(), {"--prefs", folder.Write("prefs.json", thing.prefs).string()});
    const GameRun run = RunGame(folder, arguments, environment);
    ASSERT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(WhyNotUsed(thing, LastDump(run, true)), "")
        << thing.path << " aimed at its " << point.name << " from " << distance << " m";
  }
  EXPECT_TRUE(middleKept) << thing.path << ": its middle is out of reach from where the table puts the player";
  EXPECT_GE(kept, 3) << thing.path << ": fewer than two of its edges are in reach";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ReachTable, testing::ValuesIn(THINGS), [](const auto& info) {
  std::string name = info.param.path;
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
});

// The table above and ELSEWHERE together name every usable thing of the story scenes:
// every item and every keeper.
TEST_F(ReachCoverage, EveryUsableThingOfTheStoryScenesIsInTheReachTable) {
  for (int scene : {1, 2, 4}) {
    ASSERT_TRUE(world.Scenes().LoadNow(scene));
    Frames(1);
    std::set<std::string> listed(ELSEWHERE);
    for (const Reachable& thing : THINGS)
      if (thing.scene == scene) listed.insert(thing.path);
    for (const engine::SceneObject* found : world.AllObjects()) {
      const engine::SceneObject& object = *found;
      const bool keeper = object.GetComponentByClass("Inventory") && object.Name() != "Player";
      if ((!object.GetComponent<ItemScript>() && !keeper) || object.GetComponentByClass("CivilianController")) continue;
      std::string path = object.Name();
      for (const engine::Transform* up = object.GetTransform().Parent(); up; up = up->Parent())
        path = up->Object().Name() + "/" + path;
      if (path.starts_with("HUD/") || path.starts_with("Player/") || path.starts_with("MiniGames")) continue;
      EXPECT_TRUE(listed.count(path)) << "scene " << scene << ": " << path << " is in no table";
    }
  }
}
