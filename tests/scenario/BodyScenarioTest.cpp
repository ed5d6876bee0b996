// The player's body against the furniture and the doors of the story scenes, played
// through the executable: walking and jumping into each piece of furniture leaves the
// player on the floor in front of it, and a door opens for a player who stands beside
// it, not only for one who walks at it.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "tests/scenario/PlacedPlayer.h"
#include "tests/scenario/RunOutput.h"

namespace {

using namespace scenario;

constexpr float CURB = 0.12f;

struct Piece {
  int scene;
  const char* name;
  float x, z;    // its middle
  float hx, hz;  // half its width and depth
  float floor;
  float standX, standZ;  // where the player starts, a metre or so off one side
};

void PrintTo(const Piece& piece, std::ostream* out) { *out << piece.name; }

const Piece FURNITURE[] = {
    {1, "SellerCounter", 8.7f, 13.0f, 0.23f, 1.5f, CURB, 7.2f, 13.0f},
    {1, "NewspaperBox", 5.2f, -4.0f, 0.25f, 0.3f, CURB, 3.95f, -4.0f},
    {1, "FlowerTub", -5.5f, -4.8f, 0.45f, 0.4f, CURB, -4.05f, -4.8f},
    {1, "Bench", 7.15f, -4.8f, 0.25f, 0.4f, CURB, 5.9f, -4.8f},
    {2, "Bed", 2.9f, 1.9f, 0.8f, 1.1f, 0, 1.1f, 1.9f},
    {2, "Table", -2.5f, 1.5f, 0.8f, 0.45f, 0, -0.7f, 1.5f},
    {2, "Chair", -2.5f, 0.6f, 0.25f, 0.25f, 0, -2.5f, -0.65f},
    {2, "Desk", 2.9f, -2.5f, 0.6f, 0.3f, 0, 2.9f, -1.2f},
    {2, "Sideboard", -2.3f, -2.7f, 0.95f, 0.3f, 0, -2.3f, -1.4f},
    {4, "RiloBed", -8.6f, 2.6f, 1.1f, 0.8f, 0, -6.5f, 2.6f},
    {4, "ToyChest", -4.0f, 3.3f, 0.6f, 0.35f, 0, -4.0f, 1.95f},
    {4, "ConsoleStand", -9.5f, -1.5f, 0.35f, 0.8f, 0, -8.15f, -1.5f},
    {4, "Beanbag", -8.4f, -3.3f, 0.45f, 0.45f, 0, -6.95f, -3.3f},
    {4, "Sofa", 1.6f, 1.8f, 1.1f, 0.45f, 0, 1.6f, 0.35f},
    {4, "ChargerTable", -2.2f, -3.5f, 0.6f, 0.3f, 0, -2.2f, -2.2f},
    {4, "KitchenTable", 6.0f, -0.5f, 0.8f, 0.5f, 0, 7.8f, -0.5f},
    {4, "Stove", 9.4f, -3.4f, 0.5f, 0.5f, 0, 8.2f, -2.6f},
    {4, "SlicingWorktop", 7.9f, -3.5f, 0.8f, 0.4f, 0, 7.9f, -2.1f},
    {4, "CounterEast", 9.4f, -0.5f, 0.5f, 2.75f, 0, 7.9f, -0.5f},
    {4, "Crates", -7.0f, 4.9f, 0.6f, 0.5f, 0, -5.4f, 4.9f},
    {4, "Bathtub", 8.6f, 7.6f, 1.2f, 0.6f, 0, 8.6f, 6.0f},
    {4, "Sink", 1.0f, 8.4f, 0.45f, 0.3f, 0, 1.0f, 7.1f},
};

// Turn from the start's look (south) towards the piece, then walk into it for 2.6 s,
// jumping three times on the way.
std::string WalkAndJumpInto(const Piece& piece) {
  const float yaw = std::atan2(piece.x - piece.standX, piece.z - piece.standZ) * 180 / static_cast<float>(M_PI);
  const float turn = std::fmod(yaw - 180 + 540.0f, 360.0f) - 180.0f;
  std::string script = nlohmann::json({{"at", 0.2}, {"mouse_move", {turn / 0.4f, 0}}}).dump() + "\n";
  script += "{\"at\": 0.7, \"key_down\": \"W\"}\n{\"at\": 3.3, \"key_up\": \"W\"}\n";
  for (double at : {1.0, 2.1, 3.2})
    script += nlohmann::json({{"at", at}, {"key_down", "Space"}}).dump() + "\n" +
              nlohmann::json({{"at", at + 0.05}, {"key_up", "Space"}}).dump() + "\n";
  return script;
}

class WalkingIntoFurniture : public testing::TestWithParam<Piece> {};

}  // namespace

TEST_P(WalkingIntoFurniture, LeavesThePlayerOnTheFloorInFrontOfIt) {
  const Piece& piece = GetParam();
  ScenarioFolder folder;
  const std::string environment =
      ContentWithPlayerAt(folder, piece.scene, {piece.standX, piece.floor + 0.05f, piece.standZ});
  const auto script = folder.Write("walk.jsonl", WalkAndJumpInto(piece));
  const GameRun run =
      RunGame(folder,
              {"--headless", "--scene", std::to_string(piece.scene), "--data-dir", (folder.path / "data").string(),
               "--seconds", "4.6", "--input-script", script.string(), "--dump-objects"},
              environment);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json position = FindObject(LastDump(run, true), "Player")["position"];
  const float x = position[0], y = position[1], z = position[2];
  EXPECT_LT(y, piece.floor + 0.15f) << piece.name << ": the player ended up on it";
  EXPECT_GT(y, piece.floor - 0.1f) << piece.name << ": the player fell through the floor";
  // It walked all the way in: it stands against the piece, not where it started.
  const float gapX = std::fabs(x - piece.x) - piece.hx, gapZ = std::fabs(z - piece.z) - piece.hz;
  EXPECT_LT(std::max(gapX, gapZ), 0.6f) << piece.name << ": the walk stopped short at (" << x << ", " << z << ")";
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WalkingIntoFurniture, testing::ValuesIn(FURNITURE),
                         [](const auto& info) { return std::string(info.param.name); });

// Beside the wall next to the kitchen's door, 1.2 m from its wing and looking away from
// it: the door opens for the player standing there and stays open.
TEST(DoorBeside, OpensForAPlayerStandingBesideItAndStaysOpen) {
  ScenarioFolder folder;
  const std::string environment = ContentWithPlayerAt(folder, 4, {2.4f, 0.05f, 1.6f});
  const GameRun run = RunGame(
      folder,
      {"--headless", "--scene", "4", "--data-dir", (folder.path / "data").string(), "--seconds", "4", "--dump-objects"},
      environment);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json door = FieldsOf(FindObject(LastDump(run, true), "House/KitchenDoor"), "DoorScript");
  EXPECT_TRUE(bool(door["isOpened"]));
  EXPECT_EQ(door["openers"], nlohmann::json::array({"Player"}));
  // A door's first second ignores tries (its debounce starts at 0): it opens at the
  // opener's first look after that and is held since, not shut and opened again.
  EXPECT_LT(double(door["LastTimeTry"]), 1.3);
}

// In the hall east of the door to Rilo's room, walking west at it while it swings open into the
// hall, towards the player: the leaf stops against the body instead of shoving it a metre along
// and round behind itself (it used to end south of the open leaf, the doorway on the leaf's
// other side). A step back lets it swing on, open, and walking on leads through the doorway.
TEST(DoorSwinging, StopsAgainstThePlayerInItsWayAndSwingsOnWhenThePlayerStepsBack) {
  ScenarioFolder folder;
  const std::string environment = ContentWithPlayerAt(folder, 4, {-1.5f, 0.05f, 0.0f});
  // The look starts south; a quarter turn right faces the door, west.
  const std::string walkAtIt =
      "{\"at\": 0.1, \"mouse_move\": [225, 0]}\n{\"at\": 0.3, \"key_down\": \"W\"}\n{\"at\": 1.8, \"key_up\": \"W\"}\n";
  const auto walk = folder.Write("walk.jsonl", walkAtIt);
  const auto walkOn =
      folder.Write("on.jsonl", walkAtIt +
                                   "{\"at\": 2.0, \"key_down\": \"S\"}\n{\"at\": 2.25, \"key_up\": \"S\"}\n"
                                   "{\"at\": 3.3, \"key_down\": \"W\"}\n{\"at\": 4.5, \"key_up\": \"W\"}\n");
  auto playerAfter = [&](const std::filesystem::path& script, const char* seconds) {
    const GameRun run = RunGame(folder,
                                {"--headless", "--scene", "4", "--data-dir", (folder.path / script.stem()).string(),
                                 "--seconds", seconds, "--input-script", script.string(), "--dump-objects"},
                                environment);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    const nlohmann::json position = FindObject(LastDump(run, true), "Player")["position"];
    return std::pair<float, float>{position[0], position[2]};
  };
  // The leaf, open, lies along z = -0.55 from the hinge at x = -3 to x = -1.9.
  const auto [x, z] = playerAfter(walk, "2");
  EXPECT_GT(z, -0.55f) << "shoved behind the leaf, to (" << x << ", " << z << ")";
  EXPECT_GT(x, -3.0f) << "pushed through the doorway";
  const auto [inX, inZ] = playerAfter(walkOn, "5");
  EXPECT_LT(inX, -3.3f) << "not through the doorway into Rilo's room: at (" << inX << ", " << inZ << ")";
}
