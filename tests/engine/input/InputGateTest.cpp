// The input gate of a full-screen layer: the game under it reads nothing, the
// holder reads everything through its pass, and what was down while the gate was
// up stays unseen until it is let go.
#include <gtest/gtest.h>

#include <optional>

#include "engine/input/InputGate.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

class InputGateTest : public InputFixture {
 protected:
  // Everything the game can read, as one line for the failure message.
  static std::string GameSees() {
    std::string seen;
    if (Input::GetKey(Key::W) || Input::GetKeyDown(Key::W) || Input::GetKeyUp(Key::W)) seen += "W ";
    if (Input::GetKey(Key::Escape) || Input::GetKeyDown(Key::Escape) || Input::GetKeyUp(Key::Escape)) seen += "Escape ";
    if (Input::GetAxisRaw("Vertical") != 0) seen += "Vertical ";
    if (Input::GetAxis("Mouse X") != 0 || Input::GetAxis("Mouse Y") != 0) seen += "mouse-move ";
    if (Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0)) seen += "button ";
    if (Input::MouseScrollDelta() != Vector2{}) seen += "wheel ";
    if (Input::TouchCount() != 0) seen += "touch ";
    return seen;
  }

  static void PressEverything() {
    Input::FeedKey(Key::W, true);
    Input::FeedKey(Key::Escape, true);
    Input::FeedMouseMove({300, 300}, {40, -10});
    Input::FeedMouseButton(0, true);
    Input::FeedScroll({0, 1});
    Input::FeedTouch(3, TouchPhase::Began, {500, 500});
  }

  SceneObject& overlay = world.CreateObject("Overlay");
};

}  // namespace

TEST_F(InputGateTest, TheGameUnderAGateReadsNothingWhileItsHolderReadsEverything) {
  Input::SetLockState(CursorLockMode::Locked);  // the mouse's movement is the held pointer's
  std::optional<InputGate> gate(std::in_place, overlay);
  Frame(PressEverything);
  EXPECT_EQ(GameSees(), "");
  {
    InputGate::Pass pass;
    EXPECT_EQ(GameSees(), "W Escape Vertical mouse-move button wheel touch ");
  }
  EXPECT_EQ(GameSees(), "") << "the pass ends with its scope";
  Frame([] { Input::FeedMouseMove({320, 300}, {20, 0}); });
  EXPECT_EQ(GameSees(), "");
}

// The key that closes the ad must not pause the game in the same frame, and a key
// held from before the ad must not drive the player after it.
TEST_F(InputGateTest, WhatWasDownUnderTheGateStaysUnseenUntilLetGo) {
  Frame([] { Input::FeedKey(Key::W, true); });
  EXPECT_EQ(GameSees(), "W Vertical ");

  std::optional<InputGate> gate(std::in_place, overlay);
  EXPECT_EQ(GameSees(), "") << "held from before the gate";
  Frame(PressEverything);
  Frame([&] {
    Input::FeedMouseMove({330, 300}, {10, 0});
    gate.reset();  // the ad closes in the middle of the frame
  });
  EXPECT_FALSE(InputGate::IsHeld());
  EXPECT_EQ(GameSees(), "") << "the keys, button and touch were the ad's, and so is this frame's movement";
  Frame();
  EXPECT_EQ(GameSees(), "") << "still held, but pressed while the gate was up";

  Frame([] {
    Input::FeedKey(Key::W, false);
    Input::FeedKey(Key::Escape, false);
    Input::FeedMouseButton(0, false);
    Input::FeedTouch(3, TouchPhase::Ended, {500, 500});
  });
  EXPECT_EQ(GameSees(), "") << "nor is their release seen";
  Frame([] {
    Input::FeedKey(Key::W, true);
    Input::FeedTouch(4, TouchPhase::Began, {100, 100});
  });
  EXPECT_EQ(GameSees(), "W Vertical touch ") << "a new press after the gate is the game's";
}
