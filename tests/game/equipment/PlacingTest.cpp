// Placing owned pieces: the hologram follows the crosshair, is green only where it
// may stand (a decoration inside a "Shop" area touching nothing else, a poster
// against a "Wall"), is built into a stored placement, comes back after a restart
// with its rotation and scale, and is grabbed back into the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/core/World.h"
#include "game/inventory/PlacementRecords.h"
#include "tests/engine/core/StoppedChild.h"
#include "tests/game/equipment/ShopFixture.h"

namespace {

// Plays the whole life of a piece frame by frame in the fixture's small room: owned, aimed as a
// hologram, built, stored, loaded again and taken back. The shop, the store, the player's mode and
// the hand are checked side by side, because one click changes several of them. The order matters:
// a piece is owned first, which also refreshes the shop's entries, the camera is aimed next, and
// only then is the piece taken out and given time to settle. Records are read back by key from the
// same store the game writes.
class PlacingTest : public ShopFixture {
 protected:
  void SetUp() override {
    BuildShop();
    BuildRoom();
  }

  // Counts live references rather than the list's size, so a slot whose piece has been destroyed
  // adds nothing.
  int PlacedCount() const {
    int count = 0;
    for (const auto& piece : shop->CurrentEquipmentList) count += piece ? 1 : 0;
    return count;
  }
  void StepUpToTheWall() {
    camera->GetTransform().SetPosition({0, EYE, 3});  // within reach of the wall's face at 4
    Frames(2);
  }
  // Looks at the x key alone, so it can't tell a whole record from a partly deleted one.
  bool HasRecord(const char* name, int index) { return Store().HasKey(PlacementRecords::Key(name, index, "_PosX")); }
  // Places one owned poster on the wall ahead and returns it.
  engine::SceneObject* HangPoster() {
    // The camera goes back to the start each time, since a test may have stepped up to the wall
    // before hanging another poster.
    camera->GetTransform().SetPosition({0, EYE, 0});
    LookDown(0);
    ObjectPlacing* checker = TakeOut(POSTER);
    if (!checker || !checker->CanLocate) return nullptr;
    // The object is fetched before the click: building takes the ObjectPlacing component off the
    // piece, so the checker must not be used afterwards, while the object stays.
    engine::SceneObject* piece = &checker->Object();
    shop->Click_Button_Locate();
    Frames(1);
    return piece;
  }
};

// The shorter way round between two angles in degrees, so that equal turns written differently
// still match: 359.8 and 0.2 differ by 359.6, and the smaller of 359.6 and 0.4 is 0.4.
float AngleGap(float a, float b) {
  const float gap = std::fmod(std::fabs(a - b), 360.0f);
  return std::min(gap, 360.0f - gap);
}

}  // namespace

TEST_F(PlacingTest, ADecorationTurnsGreenOnTheShopFloorAndRedAgainstAChair) {
  Own(DECORATION, 1);
  LookDown(30);
  ObjectPlacing* checker = TakeOut(DECORATION);
  ASSERT_TRUE(checker);
  EXPECT_EQ(manager->CurrentMode, Mode::InInventoryLocating);
  EXPECT_EQ(checker->Object().Layer(), HOLOGRAM);
  const engine::Vector3 at = checker->GetTransform().Position();
  EXPECT_TRUE(checker->Object().ActiveSelf());
  // The floor block is centred at -0.1 and 0.2 thick, so its top is at 0. The "Shop" area reaches
  // from z 0 to 6, which keeps the aimed spot inside it.
  EXPECT_NEAR(at.y, 0, 1e-3) << "standing on the floor";
  EXPECT_GT(at.z, 2) << "where the crosshair meets the floor";
  EXPECT_TRUE(checker->CanLocate);
  auto* mesh = checker->Object().GetComponentInChildren<engine::MeshRenderer>();
  EXPECT_EQ(mesh->Material().GetColor(engine::Material::EMISSION_COLOR), ObjectPlacing::GREEN);

  // The chair is 0.3 wide and centred 0.3 to the side, so its near edge is 0.15 from the piece's
  // centre: close enough to touch the plant, yet clear of the line of sight, which still meets the
  // floor at the same spot.
  Block("Chair", {at.x + 0.3f, 0.3f, at.z}, {0.3f, 0.6f, 0.3f});
  Seconds(0.5);
  EXPECT_FALSE(checker->CanLocate) << "a chair is in the way";
  EXPECT_EQ(mesh->Material().GetColor(engine::Material::EMISSION_COLOR), ObjectPlacing::RED);
  shop->Click_Button_Locate();
  EXPECT_EQ(manager->CurrentMode, Mode::InInventoryLocating) << "a red piece is not built";
}

// The wall is turned by 90 and rolled by 4 degrees. The roll is there to be followed: on an
// upright wall a poster that ignored it would pass as well.
TEST_F(PlacingTest, APosterIsGreenOnlyAgainstAWallAndTakesItsYawAndRoll) {
  Own(POSTER, 1);
  LookDown(30);
  ObjectPlacing* checker = TakeOut(POSTER);
  ASSERT_TRUE(checker);
  EXPECT_FALSE(checker->CanLocate) << "on the floor";
  // A poster is drawn by a sprite, so its tint is the sprite's own colour and not a material's
  // emission as with a decoration.
  auto* face = checker->Object().GetComponentInChildren<engine::SpriteRenderer>();
  EXPECT_EQ(face->color, ObjectPlacing::RED);

  shop->Click_Button_Rotate();  // its own pitch, kept against the wall
  LookDown(0);
  Seconds(0.5);
  EXPECT_TRUE(checker->CanLocate);
  EXPECT_EQ(face->color, ObjectPlacing::GREEN);
  const engine::Vector3 poster = checker->GetTransform().EulerAngles();
  const engine::Vector3 theWall = wall->GetTransform().EulerAngles();
  EXPECT_LT(AngleGap(poster.y, theWall.y), 0.5f);
  EXPECT_LT(AngleGap(poster.z, theWall.z), 0.5f);
  EXPECT_LT(AngleGap(poster.x, InventoryManager::ROTATE_STEP), 0.5f);
  // The wall is centred at 4.1 and 0.2 thick, so the face towards the camera is at 4.0.
  EXPECT_NEAR(checker->GetTransform().Position().z, 4.0f, 0.05f) << "on the wall's face";
}

// The refusal has to come before anything changes: a hologram, a locating mode or a filled hand
// left behind would keep the player from going on.
TEST_F(PlacingTest, NothingIsTakenOutWhenNoneIsOwned) {
  Own(POSTER, 0);
  shop->Use(Entry(POSTER));
  EXPECT_FALSE(shop->CreatedObject);
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free);
}

TEST_F(PlacingTest, AnEmptyAimHidesTheHologramAndCancellingDropsIt) {
  Own(POSTER, 1);
  camera->GetTransform().SetEulerAngles({-60, 180, 0});  // up and away: nothing within reach
  shop->Use(Entry(POSTER));
  Seconds(0.3);
  engine::SceneObject* hologram = shop->CreatedObject.Get();
  ASSERT_TRUE(hologram);
  // An aim that hits nothing only switches the hologram off. CreatedObject still holds it, and it
  // takes Escape to let it go.
  EXPECT_FALSE(hologram->ActiveSelf());
  Tap(engine::Key::Escape);
  EXPECT_FALSE(shop->CreatedObject);
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
  // The count goes down when a piece is built, not when it is taken out, so cancelling has nothing
  // to give back.
  EXPECT_EQ(Store().GetInt(POSTER), 1) << "nothing was used up";
}

TEST_F(PlacingTest, PlacingStoresARecordUnderTheNextIndexAndUsesUpOne) {
  Own(POSTER, 2);
  engine::SceneObject* first = HangPoster();
  ASSERT_TRUE(first);
  EXPECT_EQ(manager->CurrentMode, Mode::Free);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Build);
  Seconds(1.6);
  EXPECT_EQ(hands->Current_HandType, Hand_Type::Free) << "the hammer goes away";
  // From here on it is an ordinary solid object: the placing component is gone, the collider is no
  // trigger any more and the hologram layer is left for layer 0.
  EXPECT_FALSE(first->GetComponent<ObjectPlacing>());
  EXPECT_FALSE(first->GetComponent<engine::Collider>()->isTrigger);
  EXPECT_EQ(first->Layer(), 0);
  // Despite its name this key holds the last index given out, not a number of pieces: 0 after the
  // first poster, 1 after the second.
  EXPECT_EQ(Store().GetInt(std::string(POSTER) + "_Count"), 0);
  EXPECT_EQ(Store().GetInt(POSTER), 1);
  const engine::Vector3 at = first->GetTransform().Position();
  EXPECT_EQ(Store().GetFloat(PlacementRecords::Key(POSTER, 0, "_PosZ")), at.z);
  // Straight ahead of the camera is x = 0, which a record cannot hold: the piece
  // moves a hair so that it is not lost at the next start.
  EXPECT_NE(at.x, 0);
  EXPECT_LT(std::fabs(at.x), 1e-3f);
  EXPECT_EQ(Store().GetFloat(PlacementRecords::Key(POSTER, 0, "_PosX")), at.x);

  // Refreshes the entries from the store, where one poster is left. Own would overwrite that count
  // and hide whether building had used one up.
  shop->LoadMyInventory();
  engine::SceneObject* second = HangPoster();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->GetComponent<PhysicalEquipmentDetails>()->equipmentIndex, 1);
  EXPECT_EQ(Store().GetInt(std::string(POSTER) + "_Count"), 1);
  EXPECT_EQ(Store().GetInt(POSTER), 0);
  EXPECT_EQ(PlacedCount(), 2);
}

TEST_F(PlacingTest, ARestoredPlacementKeepsItsPositionRotationAndScale) {
  const Placement placed{{0.5f, 1.2f, 3.9f}, {15, 90, 4}, {1.5f, 2, 1.5f}};
  // Writing records straight into the store and loading them stands for a restart, with no
  // hologram or click involved.
  PlacementRecords::Add(POSTER, placed);
  PlacementRecords::Add(POSTER, {{0, 1, 3}, {}, {1, 1, 1}});  // x exactly 0: not a record
  shop->LoadBuiltObjects();
  ASSERT_EQ(PlacedCount(), 1);
  engine::SceneObject& piece = *shop->CurrentEquipmentList.front();
  const engine::Transform& pose = piece.GetTransform();
  EXPECT_EQ(pose.Position(), placed.position);
  // Angles are compared by their gap, since the same turn can be read back as other numbers;
  // position and scale must match exactly.
  EXPECT_LT(AngleGap(pose.EulerAngles().x, 15), 0.01f);
  EXPECT_LT(AngleGap(pose.EulerAngles().y, 90), 0.01f);
  EXPECT_LT(AngleGap(pose.EulerAngles().z, 4), 0.01f);
  EXPECT_EQ(pose.LocalScale(), placed.scale);
  EXPECT_EQ(piece.GetComponent<PhysicalEquipmentDetails>()->equipmentIndex, 0);
  // Templates carry the parts a hologram needs: a placing component, a kinematic body and a
  // trigger collider. A restored piece must have shed them just like one built by hand.
  EXPECT_FALSE(piece.GetComponent<ObjectPlacing>());
  EXPECT_FALSE(piece.GetComponent<engine::Rigidbody>());
  EXPECT_FALSE(piece.GetComponent<engine::Collider>()->isTrigger);
}

// The stored count says how far indexes went, not how many records exist: a count at the top of int
// (which an `index <= count` loop could never end) costs the records there are, no more.
TEST_F(PlacingTest, TheRoomBuildsTheRecordsThatExistWhateverTheStoredCount) {
  const Placement placed{{0.5f, 1.2f, 3.9f}, {}, {1, 1, 1}};
  struct Case {
    int storedCount;
    std::vector<int> records;
    std::vector<int> built;
  };
  const int top = std::numeric_limits<int>::max();
  const Case cases[] = {
      {top, {2, top}, {2, top}},
      {30000000, {0, 7}, {0, 7}},
      {3, {1, 9}, {1}},  // a record past the count was never placed
      {-1, {0}, {}},
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    for (const auto& piece : shop->CurrentEquipmentList)
      if (piece.Get()) world.Destroy(piece.Get());
    shop->CurrentEquipmentList.clear();
    Frames(1);
    for (const int index : c.records)
      for (const char* suffix : {"_PosX", "_PosY", "_PosZ"})
        Store().SetFloat(PlacementRecords::Key(POSTER, index, suffix), 1);
    Store().SetInt(std::string(POSTER) + "_Count", c.storedCount);
    shop->LoadBuiltObjects();
    std::vector<int> built;
    for (const auto& piece : shop->CurrentEquipmentList)
      built.push_back(piece.Get()->GetComponent<PhysicalEquipmentDetails>()->equipmentIndex);
    EXPECT_EQ(built, c.built) << "stored count " << c.storedCount;
  }
  // The next placement after a count at the top goes on after the last record instead of wrapping.
  Store().DeleteAll();
  PlacementRecords::Add(POSTER, placed);
  Store().SetInt(std::string(POSTER) + "_Count", top);
  EXPECT_EQ(PlacementRecords::Add(POSTER, placed), 1);
}

TEST_F(PlacingTest, AScenePlacedInComesBackAtItsStartOnlyWhereThereIsRoomToBuild) {
  PlacementRecords::Add(POSTER, {{0.5f, 1.2f, 3.9f}, {}, {1, 1, 1}});
  shop->Start();  // the set-up of a room with a wall
  EXPECT_EQ(PlacedCount(), 1);
  world.Destroy(wall);
  // Both tagged objects go, the wall for posters and the area for decorations. The record stays in
  // the store, so finding no piece afterwards is due to the place alone.
  world.Destroy(world.Find("ShopArea"));
  Frames(1);
  // The piece from the first start would still be counted, so the list is emptied before the
  // second.
  shop->CurrentEquipmentList.clear();
  shop->Start();  // a street: nowhere to build
  EXPECT_EQ(PlacedCount(), 0);
}

TEST_F(PlacingTest, GrabbingBackDeletesTheRecordAndCountsThePieceAgain) {
  Own(POSTER, 1);
  engine::SceneObject* piece = HangPoster();
  ASSERT_TRUE(piece);
  ASSERT_TRUE(HasRecord(POSTER, 0));
  StepUpToTheWall();
  ASSERT_EQ(hero->GrableObject.Get(), piece->GetComponent<PhysicalEquipmentDetails>()) << "aimed at";
  EXPECT_EQ(canvas->hintLines->Text_GrabHint->GetText(), "E TO GRAB");
  const std::string name = piece->Name();
  hero->GrabBack();
  Frames(1);
  EXPECT_FALSE(world.Find(name));
  EXPECT_EQ(Warning(), "Added to Inventory!");
  EXPECT_EQ(Store().GetInt(POSTER), 1);
  EXPECT_EQ(PlacedCount(), 0);
  for (const char* suffix : {"_PosX", "_PosY", "_PosZ", "_RotX", "_RotY", "_RotZ", "_ScaleX", "_ScaleY", "_ScaleZ"})
    EXPECT_FALSE(Store().HasKey(PlacementRecords::Key(POSTER, 0, suffix))) << suffix;
  EXPECT_EQ(Store().GetInt(std::string(POSTER) + "_Count"), 0) << "the index is not given back";

  shop->LoadMyInventory();
  ASSERT_TRUE(HangPoster());
  EXPECT_TRUE(HasRecord(POSTER, 1)) << "a new index";
}

TEST_F(PlacingTest, APosterLiesFlatOnAWallBuiltThinAlongItsOwnZ) {
  world.Destroy(wall);
  // The face is at z 4 as before, but this wall's yaw is 0 while the poster is thin along its own
  // x. Copying the wall's yaw would stand it edge-on, so the poster has to come out at 90.
  Block("WallAhead", {0, 1.5f, 4.1f}, {6, 3, 0.2f}, "Wall");  // no turn: its face looks along z
  Frames(1);
  Own(POSTER, 1);
  LookDown(0);
  ObjectPlacing* checker = TakeOut(POSTER);
  ASSERT_TRUE(checker);
  EXPECT_TRUE(checker->CanLocate);
  EXPECT_LT(AngleGap(checker->GetTransform().EulerAngles().y, 90), 0.5f) << "its thin side against the wall";
}

TEST_F(PlacingTest, TheWheelTurnsADecorationAboutItsUpAxisAndAPosterAboutItsX) {
  // Feeds the wheel at the start of a frame and clears the amount at once, so setting steps turns
  // the wheel for one frame only.
  struct ScrollFeeder : engine::EngineSystem {
    float steps = 0;
    void BeginFrame() override {
      if (steps != 0) engine::Input::FeedScroll({0, steps});
      steps = 0;
    }
  } scroll;
  world.AddSystem(&scroll);
  struct Case {
    const char* name;
    float pitch;  // where the camera looks down
    int axis;     // of the Euler angles that turns
  };
  // Each piece is aimed at a surface that takes it: the plant at the floor with the camera 30
  // degrees down, the poster straight ahead at the wall.
  for (const Case& c : {Case{DECORATION, 30, 1}, Case{POSTER, 0, 0}}) {
    Own(c.name, 1);
    LookDown(c.pitch);
    ObjectPlacing* checker = TakeOut(c.name);
    ASSERT_TRUE(checker) << c.name;
    const engine::Vector3 before = checker->GetTransform().EulerAngles();
    scroll.steps = 0.1f;  // a tenth of a step: 10 degrees
    Frames(1);
    const engine::Vector3 after = checker->GetTransform().EulerAngles();
    const float turned[] = {after.x - before.x, after.y - before.y, after.z - before.z};
    EXPECT_LT(AngleGap(turned[c.axis], 10), 0.5f) << c.name;
    // Drops the hologram so that the next piece starts from free play.
    shop->CancelLocating();
    Frames(1);
  }
  world.RemoveSystem(&scroll);
}

// Placing and grabbing back through a kill -9 between their two steps: the count and the
// placed record always agree in the file, so a piece is never lost or doubled.
TEST_F(PlacingTest, AKillBetweenTheCountAndTheRecordKeepsThemInStep) {
  struct Case {
    const char* name;
    const char* stopAt;
    bool grabBack;
    int owned;
    bool recorded;
  };
  const Case cases[] = {
      {"killed while placing", "piece_placed", false, 1, false},
      {"killed while grabbing back", "piece_taken_back", true, 0, true},
      {"placed and grabbed back", nullptr, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("rilo-placing-" + std::to_string(getpid()) + ".db");
    std::filesystem::remove(file);
    const ChildEnd end = RunChild(c.stopAt, [&] {
      if (!Store().Open(file)) _exit(3);
      Own(POSTER, 1);
      Store().Save();
      if (!HangPoster()) _exit(4);
      if (!c.grabBack) return;
      StepUpToTheWall();
      hero->GrabBack();
      Frames(1);
    });
    EXPECT_EQ(end, c.stopAt ? ChildEnd::StoppedAtPoint : ChildEnd::Finished);
    engine::SettingsStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt(POSTER), c.owned);
    EXPECT_EQ(after.HasKey(PlacementRecords::Key(POSTER, 0, "_PosX")), c.recorded);
    after.Close();
    std::filesystem::remove(file);
  }
}
