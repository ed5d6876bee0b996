/*
 * Feeds finger movements to a look pad and checks the turning speed it reports in the frames that
 * follow. Pointer events wait in a small engine system that fires them at the start of a world
 * frame, so the pad sees the drag before its own update in that frame. Expected values come from
 * Speed(), which repeats the conversion from pixels to scaled screen widths per second.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/Screen.h"
#include "game/player/Touchpad.h"

namespace {

constexpr double FRAME = 1.0 / 60.0;

// Delivers pointer events at the start of a frame, where the event system does.
class EventsAtFrameStart : public engine::EngineSystem {
 public:
  std::function<void()> next;
  void BeginFrame() override {
    // The slot is emptied before the call, so a queued action runs in one frame only and later
    // frames are free of input.
    if (auto events = std::exchange(next, nullptr)) events();
  }
};

class TouchpadTest : public testing::Test {
 protected:
  TouchpadTest() { world.AddSystem(&events); }

  void Frame(std::function<void()> pointer = nullptr) {
    events.next = std::move(pointer);
    world.Frame(FRAME);
  }
  static engine::PointerEventData Moved(engine::Vector2 delta) {
    engine::PointerEventData event;
    event.delta = delta;
    return event;
  }

  // The pad's value for a drag of `pixels` in one frame: screen widths per second, scaled.
  static float Speed(float pixels, float scale) {
    // A drag over 1% of the screen width in one frame is 0.01 * 60 = 0.6 widths per second before
    // scaling.
    return pixels / static_cast<float>(engine::Screen::Width()) / static_cast<float>(FRAME) * scale;
  }

  engine::World world;
  EventsAtFrameStart events;
  Touchpad* pad = world.CreateObject("LookPad").AddComponent<Touchpad>();
};

}  // namespace

TEST_F(TouchpadTest, ARestingFingerYieldsZeroFromTheThirdFrameAfterItsLastMove) {
  Frame([this] {
    pad->OnPointerDown(Moved({0, 0}));
    pad->OnDrag(Moved({8, -3}));
  });
  std::vector<float> horizontal{pad->HorizontalValue};
  for (int i = 0; i < 3; ++i) {
    Frame();
    horizontal.push_back(pad->HorizontalValue);
  }
  const float speed = Speed(8, Touchpad::HORIZONTAL_SCALE);
  // The drag's own frame and the two after it keep the speed, and the third reads zero. The finger
  // is still down, so the pad goes on counting as in use.
  EXPECT_EQ(horizontal, (std::vector<float>{speed, speed, speed, 0}));
  EXPECT_EQ(pad->VerticalValue, 0);
  EXPECT_TRUE(pad->IsCurrentlyTweaking());
}

TEST_F(TouchpadTest, AfterAFlickTheLookGlidesToZeroAtRateThreeUnlessInertiaIsOff) {
  for (bool inertia : {true, false}) {
    SCOPED_TRACE(inertia);
    pad->PreserveInertia = inertia;
    Frame([this] {
      pad->OnPointerDown(Moved({0, 0}));
      pad->OnDrag(Moved({30, 10}));
      pad->OnPointerUp(Moved({0, 0}));
    });
    // A rate of 3 removes 3 / 60 = 5% per frame, leaving 0.95. The frame of the release already
    // takes the first step, so 59 more make 60, and 0.95^60 leaves about 4.6% of the speed.
    const float fraction = 1 - 3 * static_cast<float>(FRAME);
    const float horizontal = Speed(30, Touchpad::HORIZONTAL_SCALE), vertical = Speed(10, Touchpad::VERTICAL_SCALE);
    EXPECT_NEAR(pad->HorizontalValue, inertia ? horizontal * fraction : 0, 1e-4f);
    EXPECT_NEAR(pad->VerticalValue, inertia ? vertical * fraction : 0, 1e-4f);
    for (int i = 0; i < 59; ++i) Frame();
    EXPECT_NEAR(pad->HorizontalValue, inertia ? horizontal * std::pow(fraction, 60) : 0, 1e-4f)
        << "still turning after 1 s";
  }
}

TEST_F(TouchpadTest, OnlyTheAllowedAxesAreReported) {
  struct Case {
    ControlMovementDirection axes;
    float horizontal, vertical;
  };
  for (const Case& c : std::vector<Case>{{ControlMovementDirection::Horizontal, 5, 0},
                                         {ControlMovementDirection::Vertical, 0, -4},
                                         {ControlMovementDirection::Both, 5, -4}}) {
    // The rows share one pad, so a value from the previous row could otherwise pass for a reading
    // on a locked axis.
    pad->HorizontalValue = pad->VerticalValue = 0;
    pad->ControlMoveAxis = c.axes;
    pad->PreserveInertia = false;  // no glide between the drag and the reading
    Frame([this] { pad->OnDrag(Moved({5, -4})); });
    EXPECT_FLOAT_EQ(pad->HorizontalValue, Speed(c.horizontal, Touchpad::HORIZONTAL_SCALE));
    EXPECT_FLOAT_EQ(pad->VerticalValue, Speed(c.vertical, Touchpad::VERTICAL_SCALE));
  }
}
