#include <gtest/gtest.h>

#include <string>

#include "engine/nav/NavMeshAgent.h"
#include "game/companion/RiloDoorScriptOpener.h"
#include "game/interaction/DoorScript.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::Vector3;

// A walker with an agent and the door opener on a floor, and a door whose hinge
// stands where the test puts it.
class RiloDoorScriptOpenerTest : public GameFixture {
 protected:
  void Build(Vector3 doorAt) {
    NavGround("Floor", {0, -0.5f, 0}, {30, 1, 30});
    // The door's layer and the opener's DoorScriptLayer belong together: the field is a bit mask,
    // and 1 << 12 = 4096 selects layer 12. Change one and the other must follow, or the opener
    // looks on the wrong layer.
    ASSERT_TRUE(content.LoadSceneText(world,
                                      R"({"objects": [
      {"name": "Door", "layer": 12, "position": [)" +
                                          Text(doorAt) + R"(], "components": [
        {"class": "BoxCollider", "fields": {"center": [0.45, 1, 0], "size": [0.9, 2, 0.06]}},
        {"class": "DoorScript"},
        {"class": "Animation", "fields": {"clips": [{"name": "DoorOpen", "length": 1, "channels": [
          {"property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 95, 0]}]}]}]}}]},
      {"name": "Walker", "components": [
        {"class": "NavMeshAgent", "fields": {"speed": 1.5, "radius": 0.3}},
        {"class": "RiloDoorScriptOpener", "fields": {"DoorScriptLayer": 4096}}]}]})",
                                      "doors"));
    door = world.Find("Door")->GetComponent<DoorScript>();
    walker = world.Find("Walker")->GetComponent<engine::NavMeshAgent>();
    opener = world.Find("Walker")->GetComponent<RiloDoorScriptOpener>();
    Frames(1);
  }
  static std::string Text(Vector3 v) {
    // Gives the inside of a JSON array with six decimals, so {0, 0, 3} becomes "0.000000,
    // 0.000000, 3.000000".
    return std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z);
  }
  // Sets off towards `target` and walks until she moves at her full speed.
  void WalkTowards(Vector3 target) {
    walker->SetDestination(target);
    // At a speed of 1.5 the loop ends once she moves at 1.35 or more. The cap of 60 frames keeps a
    // walker who never sets off from hanging the test.
    for (int i = 0; i < 60 && walker->Velocity().Length() < walker->speed * 0.9f; ++i) Frames(1);
  }
  Vector3 WalkerAt() const { return walker->GetTransform().Position(); }

  DoorScript* door = nullptr;
  engine::NavMeshAgent* walker = nullptr;
  RiloDoorScriptOpener* opener = nullptr;
};

TEST_F(RiloDoorScriptOpenerTest, ADoorAheadOpensBeforeHerAndClosesOnceSheHasGoneThreeMetres) {
  Build({0, 0, 3});
  WalkTowards({0, 0, 12});
  while (!door->isOpened && WalkerAt().z < 3) Frames(1);
  // The loop above also ends when she reaches the door's z with it still shut, and this check
  // tells the two endings apart.
  ASSERT_TRUE(door->isOpened);
  // Allows an opening from 0.9 m to 2.1 m before the door, which leaves room for how often the
  // opener looks.
  EXPECT_NEAR(3 - WalkerAt().z, 1.5f, 0.6f) << "opened as she came within 2 m";
  EXPECT_EQ(opener->currentDoorScript.Get(), door);
  // It stays open while she passes, however long that takes.
  while (Vector3::Distance(WalkerAt(), door->GetTransform().Position()) < 2.9f) {
    Frames(1);
    ASSERT_TRUE(door->isOpened) << "closed on her at z = " << WalkerAt().z;
  }
  // At 1.5 m/s this adds about 1.8 m, taking her from 2.9 m to roughly 4.7 m away, with time left
  // for the door to close.
  Seconds(1.2);
  EXPECT_GT(Vector3::Distance(WalkerAt(), door->GetTransform().Position()), door->closeDistance);
  EXPECT_FALSE(door->isOpened);
}

struct SideCase {
  const char* name;
  Vector3 doorAt;  // she walks along +x from the origin, or stands
  // When false she gets no destination, so she has no direction of movement to measure an angle
  // from.
  bool walking;
  bool opened;
};
// GoogleTest finds this overload by argument lookup and prints the case's name on a failure
// instead of its raw bytes.
void PrintTo(const SideCase& c, std::ostream* out) { *out << c.name; }

class RiloDoorSideTest : public RiloDoorScriptOpenerTest, public testing::WithParamInterface<SideCase> {};

TEST_P(RiloDoorSideTest, OnlyADoorWithinSixtyDegreesOfWhereSheMovesOpens) {
  const SideCase& c = GetParam();
  Build({-10, 0, 10});                    // out of her way until she is walking
  Seconds(DoorScript::DEBOUNCE_SECONDS);  // a door takes no attempt in the game's first second
  if (c.walking) WalkTowards({10, 0, 0});
  // The offset is added to where she is now, so the ground covered while getting up to speed does
  // not change the distance or the angle under test.
  door->GetTransform().SetPosition(WalkerAt() + c.doorAt);
  // She moves about 0.15 m in this time, so the offsets hardly shift: the door at 2.6 m is still
  // some 2.45 m off at the end, beyond the 2 m reach.
  Seconds(0.1);
  EXPECT_EQ(door->isOpened, c.opened);
}

// Apart from the far door, the offsets are all about 1.5 m long, so only the heading decides.
// {1.06, 0, 1.06} has a length of 1.5 at 45 degrees, inside the limit of 60, while the side lies
// at 90 and behind at 180.
INSTANTIATE_TEST_SUITE_P(Headings, RiloDoorSideTest,
                         testing::Values(SideCase{"Ahead", {1.5f, 0, 0}, true, true},
                                         SideCase{"FortyFiveDegreesAhead", {1.06f, 0, 1.06f}, true, true},
                                         SideCase{"ToHerSide", {0, 0, 1.5f}, true, false},
                                         SideCase{"Behind", {-1.5f, 0, 0}, true, false},
                                         SideCase{"AheadButTooFar", {2.6f, 0, 0}, true, false},
                                         SideCase{"StandingStill", {1.5f, 0, 0}, false, false}),
                         [](const testing::TestParamInfo<SideCase>& info) { return std::string(info.param.name); });

TEST_F(RiloDoorScriptOpenerTest, ALockedDoorStaysShutAndAnOpenOneIsNotShutOnHer) {
  // Built well aside, about 5.8 m from her, so that the lock is on before the door is moved into
  // her path.
  Build({5, 0, 3});
  door->isLocked = true;
  door->GetTransform().SetPosition({0, 0, 3});
  WalkTowards({0, 0, 12});
  while (WalkerAt().z < 2.5f) Frames(1);
  // She is at most half a metre from the door here, deep inside the opening distance, so only the
  // lock can have kept it shut.
  EXPECT_FALSE(door->isOpened);
  // Opened by someone else, it waits for her to pass.
  door->isLocked = false;
  // This opening does not come from her opener, yet the door must still stay open until she is
  // clear of it.
  door->TryToOpen(nullptr);
  ASSERT_TRUE(door->isOpened);
  while (Vector3::Distance(WalkerAt(), door->GetTransform().Position()) < 2.9f) {
    Frames(1);
    ASSERT_TRUE(door->isOpened) << "closed on her at z = " << WalkerAt().z;
  }
}

}  // namespace
