// SDL's own events through the event source: keys by their place on the keyboard
// whatever the layout, and a (virtual) game controller plugged in and out.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputActions.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SyntheticKeyboard.h"
#include "engine/platform/VirtualController.h"

using namespace engine;

namespace {

class SdlInputTest : public testing::Test {
 protected:
  SdlInputTest() { Input::Reset(); }
  ~SdlInputTest() override {
    Input::Reset();
    Input::SetKeyLabeler(nullptr);
  }
  // One frame of input, as the main loop runs it.
  void Frame(SdlInput& source) {
    Input::BeginFrame(1.0f / 60);
    source.BeginFrame();
  }
};

}  // namespace

// An AZERTY keyboard sends Z at the place of W, Q at A's and A at Q's: the game
// walks by the places, so forward is where W sits and the letter does not count.
TEST_F(SdlInputTest, AnAzertyKeyboardWalksByThePlacesOfWasd) {
  SyntheticKeyboard keyboard;
  ASSERT_TRUE(keyboard.IsReady());
  SdlInput source;
  ASSERT_TRUE(keyboard.Send("W", "Z", true));
  ASSERT_TRUE(keyboard.Send("A", "Q", true));
  Frame(source);
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_TRUE(Input::GetKey(Key::A));
  EXPECT_FALSE(Input::GetKey(Key::Z));
  EXPECT_FALSE(Input::GetKey(Key::Q));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1);
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1);

  // AZERTY's A key is at Q's place: it is not a step to the left.
  ASSERT_TRUE(keyboard.Send("W", "Z", false));
  ASSERT_TRUE(keyboard.Send("A", "Q", false));
  ASSERT_TRUE(keyboard.Send("Q", "A", true));
  Frame(source);
  EXPECT_TRUE(Input::GetKeyDown(Key::Q));
  EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);
}

TEST_F(SdlInputTest, AControllerPlaysFromItsPlugToItsUnplug) {
  SyntheticKeyboard events;  // SDL's events run, as a window has them run
  SdlInput source;
  Frame(source);  // the source starts SDL's controller layer
  ASSERT_FALSE(Input::PadConnected());

  auto controller = std::make_unique<VirtualController>();
  ASSERT_TRUE(controller->IsPlugged());
  Frame(source);
  EXPECT_TRUE(Input::PadConnected());
  EXPECT_EQ(source.ControllerCount(), 1);

  controller->SetButton(PadButton::A, true);
  controller->SetAxis(PadAxis::LeftY, -1);  // pushed away from the player
  Frame(source);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
  EXPECT_FALSE(Input::GetPadButton(PadButton::B));
  EXPECT_NEAR(Input::GetAxisRaw("Vertical"), 1, 1e-3f);

  // Unplugged while pushed and pressed: nothing stays held.
  controller->Unplug();
  Frame(source);
  EXPECT_FALSE(Input::PadConnected());
  EXPECT_EQ(source.ControllerCount(), 0);
  EXPECT_FALSE(Input::GetPadButton(PadButton::A));
  EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0);

  // Plugged in again, it plays again.
  controller = std::make_unique<VirtualController>();
  Frame(source);
  EXPECT_TRUE(Input::PadConnected());
  controller->SetButton(PadButton::Start, true);
  Frame(source);
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
}
