/*
 * Creates a button with a shaker, steps time through its cycle of waiting and shaking, and checks
 * the state at points inside each phase. Shaking looks at the tween on the button, while IsWaiting
 * reports the pause between shakes, so the two together tell waiting, shaking and stopped apart.
 * Build has to come first, as it sets both pointers.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "game/hud/UIShaker.h"
#include "tests/game/hud/MarkerFixture.h"

namespace {

class UIShakerTest : public MarkerFixture {
 protected:
  // A button that shakes from its creation, as a scene would make it.
  void Build(bool activatedOnStart = true) {
    world.BeginCreationBatch();
    button = Widget("ShopButton");
    button->anchoredPosition = REST;
    shaker = button->Object().AddComponent<UIShaker>();
    // The rest position and this flag are set before the batch ends, so the button is complete
    // when creation finishes.
    shaker->isActivatedOnStart = activatedOnStart;
    world.EndCreationBatch();
  }
  bool Shaking() const { return engine::Tween::IsTweening(*button); }

  static constexpr engine::Vector2 REST{100, -40};
  engine::UiRect* button = nullptr;
  UIShaker* shaker = nullptr;
};

TEST_F(UIShakerTest, WaitsOneSecondShakesForAFifthAndWaitsAgain) {
  Build();
  EXPECT_TRUE(button->Object().ActiveSelf());
  EXPECT_EQ(shaker->rectTransform.Get(), button);
  Seconds(0.9);
  EXPECT_FALSE(Shaking());
  EXPECT_TRUE(shaker->IsWaiting());
  Seconds(0.2);  // 1.1 s
  EXPECT_TRUE(Shaking());
  EXPECT_FALSE(shaker->IsWaiting());
  Seconds(0.2);  // 1.3 s: done, back in place, waiting again
  EXPECT_FALSE(Shaking());
  EXPECT_TRUE(shaker->IsWaiting());
  EXPECT_EQ(button->anchoredPosition, REST);
  Seconds(0.9);  // 2.2 s: the second shake has begun
  // One cycle is a wait of 1 s and a shake of 0.2 s, so the second shake is due at 1 + 0.2 + 1 =
  // 2.2 s, right where this sample is taken.
  EXPECT_TRUE(Shaking());
}

TEST_F(UIShakerTest, NotActivatedOnStartItIsHiddenAndIdleUntilShowAndShake) {
  Build(false);
  EXPECT_FALSE(button->Object().ActiveSelf());
  Seconds(2);
  // A cycle begun by mistake would be in its second wait now, from 1.2 s to 2.2 s, and would fail
  // here.
  EXPECT_FALSE(shaker->IsWaiting());
  shaker->ShowAndShake();
  EXPECT_TRUE(button->Object().ActiveSelf());
  Seconds(1.1);
  EXPECT_TRUE(Shaking());
}

TEST_F(UIShakerTest, StopShakingAndHideDuringAShakeStopsItForGood) {
  Build();
  Seconds(1.1);
  ASSERT_TRUE(Shaking());
  shaker->StopShakingAndHide();
  EXPECT_FALSE(Shaking());
  EXPECT_FALSE(shaker->IsWaiting());
  EXPECT_FALSE(button->Object().ActiveSelf());
  EXPECT_EQ(button->anchoredPosition, REST);  // not left where the shake had got to
  button->Object().SetActive(true);
  Seconds(3);
  EXPECT_FALSE(Shaking());
  EXPECT_EQ(button->anchoredPosition, REST);
}

TEST_F(UIShakerTest, StopShakingWhileWaitingCancelsTheWait) {
  Build();
  Seconds(0.5);
  shaker->StopShaking();
  Seconds(2);
  EXPECT_FALSE(Shaking());
  EXPECT_FALSE(shaker->IsWaiting());
  // Unlike StopShakingAndHide, this call leaves the button active.
  EXPECT_TRUE(button->Object().ActiveSelf());
}

TEST_F(UIShakerTest, PausedTheWaitElapsesButTheShakeStandsStill) {
  Build();
  engine::Time::SetScale(0);
  Seconds(1.1);
  ASSERT_TRUE(Shaking());  // the wait ran in real time
  const engine::Vector2 held = button->anchoredPosition;
  Seconds(3);
  EXPECT_TRUE(Shaking());  // the shake runs on the game clock
  EXPECT_EQ(button->anchoredPosition, held);
  EXPECT_FALSE(shaker->IsWaiting());
  engine::Time::SetScale(1);
  // The shake made no progress while paused, so 0.3 s covers its whole 0.2 s and ends inside the
  // next wait.
  Seconds(0.3);
  EXPECT_FALSE(Shaking());
  EXPECT_TRUE(shaker->IsWaiting());
  EXPECT_EQ(button->anchoredPosition, REST);
}

}  // namespace
