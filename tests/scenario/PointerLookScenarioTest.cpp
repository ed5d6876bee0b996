// The look and the free pointer: moving the mouse to a menu's button and clicking it
// leaves the view where it stood, and the look takes the mouse again from there.
#include <gtest/gtest.h>

#include "tests/scenario/RunOutput.h"
#include "tests/scenario/ScenarioRunner.h"

namespace {

struct Look {
  double h = 0, v = 0;
};

// `window`: the prefix of a windowed run (WindowPrefix), or empty for a headless one.
Look LookAfter(const std::string& script, const std::string& window = "") {
  ScenarioFolder folder;
  const auto file = folder.Write("play.jsonl", script);
  std::vector<std::string> arguments = {
      "--scene",        "2",           "--seconds",     "3", "--data-dir", (folder.path / "data").string(),
      "--input-script", file.string(), "--dump-objects"};
  if (window.empty()) arguments.push_back("--headless");
  const GameRun run = RunGame(folder, arguments, "SDL_AUDIODRIVER=dummy " + window);
  EXPECT_EQ(run.exitCode, 0) << run.log;
  const nlohmann::json look =
      scenario::FieldsOf(scenario::FindObject(scenario::LastDump(run, true), "Player/Camera"), "CameraScript");
  if (!look.is_object()) {
    ADD_FAILURE() << "no CameraScript on Player/Camera\n" << run.out;
    return {};
  }
  return {look["h"].get<double>(), look["v"].get<double>()};
}

}  // namespace

// The pause menu and the map, each opened, the pointer moved while free and in the
// frame that closes them, then the look turned once held again.
static void ExpectTheLookStaysWhileFree(const std::string& window) {
  // Into the pause menu, the pointer travels down to Continue and clicks it in the same
  // frame, and once more after it: none of that travel is a turn.
  const std::string pause = R"({"at": 1.0, "key_down": "Escape"}
{"at": 1.05, "key_up": "Escape"}
{"at": 1.3, "mouse_move": [250, 400]}
{"at": 1.6, "mouse_move": [0, 300]}
{"at": 1.6, "click": "Continue"}
)";
  const std::string map = R"({"at": 1.0, "key_down": "M"}
{"at": 1.05, "key_up": "M"}
{"at": 1.3, "mouse_move": [-300, 200]}
{"at": 1.6, "key_down": "M"}
{"at": 1.65, "mouse_move": [0, -300]}
{"at": 1.65, "key_up": "M"}
)";
  const Look still = LookAfter("{\"at\": 1.0, \"key_down\": \"Left Shift\"}\n", window);
  for (const auto& [what, script] : {std::pair{"the pause menu", pause}, std::pair{"the map", map}}) {
    const Look after = LookAfter(script, window);
    EXPECT_NEAR(after.h, still.h, 0.01) << what;
    EXPECT_NEAR(after.v, still.v, 0.01) << what;
    // Held again, the mouse turns the look as before, from where it stood.
    const Look turned = LookAfter(script + R"({"at": 2.2, "mouse_move": [50, 0]})" + "\n", window);
    EXPECT_NEAR(turned.h - still.h, 50 * 0.4, 0.5) << what << ": 0.4 degrees a pixel";
    EXPECT_NEAR(turned.v, still.v, 0.01) << what;
  }
}

TEST(PointerLookScenario, MouseMotionWhileThePointerIsFreeLeavesTheLookWhereItStood) {
  ExpectTheLookStaysWhileFree("");
}

TEST(PointerLookScenario, InARealWindowTooTheFreePointerDoesNotTurnTheLook) {
  std::string window;
  if (!WindowPrefix(window)) GTEST_SKIP() << "no display and no xvfb-run: the windowed run cannot be made";
  ExpectTheLookStaysWhileFree(window);
}
