// A phone sending the game to the background, through SDL's own queue as the system puts
// it there: the pause menu opens on a game in play and is still what the player sees on
// coming back; a game already waiting is left as it was.
#include "engine/core/AppLifecycle.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/SyntheticAppEvents.h"
#include "tests/game/hud/HudFixture.h"

using namespace engine;

class BackgroundPauseTest : public HudFixture {
 protected:
  BackgroundPauseTest() { world.AddSystem(&_sdl); }
  ~BackgroundPauseTest() override {
    AppLifecycle::Reset();
    Screen::SetSize(1280, 720);
  }

  SyntheticAppEvents system;

 private:
  SdlInput _sdl;
};

TEST_F(BackgroundPauseTest, TheBackgroundPausesAGameInPlayAndTheWayBackShowsThePause) {
  ASSERT_TRUE(system.IsReady());
  BuildScene();
  Frames(2);
  ASSERT_FALSE(canvas->IsPaused());
  ASSERT_TRUE(system.SendBackground());
  Frames(1);
  EXPECT_TRUE(AppLifecycle::InBackground());
  EXPECT_TRUE(canvas->IsPaused());
  EXPECT_TRUE(canvas->pauseMenu->Panel_Pause->ActiveSelf());
  EXPECT_EQ(Time::Scale(), 0.0f);

  ASSERT_TRUE(system.SendForeground());
  Frames(5);
  EXPECT_FALSE(AppLifecycle::InBackground());
  EXPECT_TRUE(canvas->IsPaused()) << "the player comes back to the pause menu, not to a running game";
  EXPECT_TRUE(canvas->pauseMenu->Panel_Pause->ActiveSelf());
  EXPECT_TRUE(Input::CursorVisible());
}

TEST_F(BackgroundPauseTest, AGameAlreadyPausedStaysPausedThroughATrip) {
  ASSERT_TRUE(system.IsReady());
  BuildScene();
  Tap(Key::Escape);
  ASSERT_TRUE(canvas->IsPaused());
  // Twice: a second trip, and a "will" and "did" each, are one pause, never a toggle.
  for (int trip = 0; trip < 2; ++trip) {
    ASSERT_TRUE(system.SendBackground());
    Frames(1);
    ASSERT_TRUE(system.SendForeground());
    Frames(1);
    EXPECT_TRUE(canvas->IsPaused()) << trip;
    EXPECT_TRUE(canvas->pauseMenu->Panel_Pause->ActiveSelf()) << trip;
  }
}

// Held upright the game hides behind the request to turn the phone: a game in play pauses
// rather than go on unseen.
TEST_F(BackgroundPauseTest, AScreenTurnedUprightPausesAGameInPlay) {
  BuildScene();
  Frames(2);
  ASSERT_FALSE(canvas->IsPaused());
  Screen::SetSize(720, 1280);
  Frames(1);
  EXPECT_TRUE(canvas->IsPaused());
  EXPECT_TRUE(canvas->pauseMenu->Panel_Pause->ActiveSelf());
  Screen::SetSize(1280, 720);
  Frames(2);
  EXPECT_TRUE(canvas->IsPaused()) << "turned back, the player finds the pause menu";
}
