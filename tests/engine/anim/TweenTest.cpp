#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/core/Core.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiClasses.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiTween.h"

using namespace engine;

namespace {

// Sixty of these make one second only up to rounding, yet the tests expect a one-second tween to
// end on the 60th frame and not on the 61st.
constexpr double FRAME = 1.0 / 60.0;

class TweenTest : public testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(FRAME);
  }
  SceneObject& Object(const char* name = "Box") { return world.CreateObject(name); }

  World world;
  // Declared after world because it is built from it; members are destroyed in reverse order, so
  // the system goes before the world it refers to.
  AnimSystem anim{world};
};

// Starts a move in its first per-frame step, as game code does.
class Mover : public Component {
 public:
  // Negative means not started yet; game time is never negative here, so it can't be mistaken for
  // a real start.
  double startedAt = -1;
  bool done = false;
  void Update() override {
    // Update runs again in later frames, and without this return each of them would start another
    // move.
    if (startedAt >= 0) return;
    startedAt = GetWorld().GetTime().gameTime;
    Tween::Move(Object(), {1, 0, 0}, 1).OnComplete([this] { done = true; });
  }
};

}  // namespace

TEST_F(TweenTest, OneSecondMoveEndsExactlyAtItsTargetAtOneSecond) {
  SceneObject& box = Object();
  int completions = 0;
  TweenHandle move = Tween::Move(box, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  Frames(30);
  EXPECT_NEAR(box.GetTransform().Position().x, 5, 1e-4);
  // After 59 frames the linear move is at 10 * 59 / 60, about 9.83, so it must be short of the
  // target and not yet complete.
  Frames(29);
  EXPECT_LT(box.GetTransform().Position().x, 10);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(move.IsActive());
  Frames(1);
  // Compared exactly, not within a tolerance: the last step has to land on the target itself and
  // not on a sum of small steps.
  EXPECT_EQ(box.GetTransform().Position(), (Vector3{10, 0, 0}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(move.IsActive());
  // Extra frames would show a second completion or a tween left behind in the system.
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(anim.TweenCount(), 0);
}

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsWithTheNextOne) {
  Mover* mover = Object("Mover").AddComponent<Mover>();
  // The mover's Update runs inside this frame and makes the tween there, so the frame's own time
  // must not count towards it.
  Frames(1);
  ASSERT_GE(mover->startedAt, 0);
  // Due one second after it was made, not a frame sooner.
  while (world.GetTime().gameTime < mover->startedAt + 1 - 1e-9) {
    EXPECT_FALSE(mover->done) << "at " << world.GetTime().gameTime;
    Frames(1);
  }
  EXPECT_TRUE(mover->done);
  EXPECT_EQ(mover->Object().GetTransform().Position(), (Vector3{1, 0, 0}));
}

TEST_F(TweenTest, KillLeavesTheValueWhereItWasOrCompletesWhenAsked) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    SceneObject& box = Object();
    int completions = 0;
    Tween::Move(box, {10, 0, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Tween::Scale(box, {2, 2, 2}, 1);
    Frames(30);
    const Vector3 halfway = box.GetTransform().Position();
    const Vector3 halfScale = box.GetTransform().LocalScale();
    EXPECT_TRUE(Tween::IsTweening(box));
    EXPECT_EQ(Tween::Kill(box, complete), 2);
    EXPECT_FALSE(Tween::IsTweening(box));
    Frames(60);
    EXPECT_EQ(completions, complete ? 1 : 0);
    EXPECT_EQ(box.GetTransform().Position(), (complete ? Vector3{10, 0, 0} : halfway));
    EXPECT_EQ(box.GetTransform().LocalScale(), (complete ? Vector3{2, 2, 2} : halfScale));
  }
}

TEST_F(TweenTest, RealTimeDelayRunsWhileTheGameIsPausedAndGameTimeWaits) {
  SceneObject& box = Object();
  Time::SetScale(0);
  int realCalls = 0, gameCalls = 0;
  // The two calls differ only in their clock: the first counts real time, the second the default
  // game time, which stands still at scale 0.
  Tween::DelayedCall(
      1, [&] { ++realCalls; }, TimeMode::Real);
  Tween::DelayedCall(1, [&] { ++gameCalls; });
  Tween::Move(box, {5, 0, 0}, 0.5f);
  Frames(59);
  EXPECT_EQ(realCalls, 0);
  Frames(1);
  EXPECT_EQ(realCalls, 1);
  // Two more seconds show that the real-time call fires once and that nothing on game time has
  // moved.
  Frames(120);
  EXPECT_EQ(realCalls, 1);
  EXPECT_EQ(gameCalls, 0);
  EXPECT_EQ(box.GetTransform().Position(), Vector3::Zero());
  Time::SetScale(1);
  // The paused frames count for nothing, so the game-time call needs its whole second from here,
  // while the half-second move is done well before.
  Frames(60);
  EXPECT_EQ(gameCalls, 1);
  EXPECT_EQ(box.GetTransform().Position(), (Vector3{5, 0, 0}));
}

TEST_F(TweenTest, YoyoGoesBackAndForthForeverAndRestartJumpsBack) {
  SceneObject& yoyo = Object("Yoyo");
  SceneObject& restart = Object("Restart");
  // A loop count of -1 never runs out, so this tween is still active after ten seconds.
  Tween::Move(yoyo, {0, 1, 0}, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  int restartDone = 0;
  Tween::Move(restart, {0, 1, 0}, 1).SetEase(Ease::Linear).SetLoops(2).OnComplete([&] { ++restartDone; });
  struct Sample {
    int frame;
    float yoyo, restart;
  };
  // At frame 60 the yoyo is at its far end and turns, while the restarting move is already back at
  // 0. At frame 120 the yoyo is home and the other has finished its second loop, so it rests at 1.
  // Frame 600 ends the yoyo's tenth pass, an even number, so it is at 0 again.
  const Sample samples[] = {{30, 0.5f, 0.5f}, {59, 0.9833f, 0.9833f}, {60, 1, 0}, {90, 0.5f, 0.5f},
                            {120, 0, 1},      {150, 0.5f, 1},         {600, 0, 1}};
  int frame = 0;
  for (const Sample& s : samples) {
    // Steps only the difference from the last sample, so the samples must stay in rising frame
    // order.
    Frames(s.frame - frame);
    frame = s.frame;
    SCOPED_TRACE(frame);
    EXPECT_NEAR(yoyo.GetTransform().Position().y, s.yoyo, 1e-4);
    EXPECT_NEAR(restart.GetTransform().Position().y, s.restart, 1e-4);
  }
  EXPECT_EQ(restartDone, 1);
  EXPECT_TRUE(Tween::IsTweening(yoyo));
}

TEST_F(TweenTest, SequenceSlidesInHoldsAndSlidesOut) {
  UiRect* panel = Object("Panel").AddComponent<UiRect>();
  panel->anchoredPosition = {0, 200};
  std::vector<std::string> journal;
  // The parts run end to end: slide in until 0.5 s, callback, hold until 2.5 s, slide out until 3
  // s.
  Tween::NewSequence()
      .Append(UiTween::AnchoredMove(*panel, {0, -100}, 0.5f).SetEase(Ease::OutCubic))
      .AppendCallback([&] { journal.push_back("shown"); })
      .AppendInterval(2)
      .Append(UiTween::AnchoredMove(*panel, {0, 200}, 0.5f).SetEase(Ease::InCubic))
      .OnComplete([&] { journal.push_back("done"); });
  Frames(30);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -100);
  EXPECT_EQ(journal, std::vector<std::string>{"shown"});
  Frames(120);  // 2.5 s: still in view
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, -100);
  Frames(15);  // a cubic ease-in has covered an eighth of the way half-way through
  // The way out is 300 long, from -100 to 200, so an eighth of it gives -62.5.
  EXPECT_NEAR(panel->anchoredPosition.y, -100 + 300 * 0.125f, 0.01f);
  Frames(15);
  EXPECT_FLOAT_EQ(panel->anchoredPosition.y, 200);
  EXPECT_EQ(journal, (std::vector<std::string>{"shown", "done"}));
}

TEST_F(TweenTest, RestartedSequenceRewindsToWhereItsFirstMoveBegan) {
  SceneObject& box = Object();
  Tween::NewSequence()
      .Append(Tween::MoveLocal(box, {1, 0, 0}, 0.5f).SetEase(Ease::Linear))
      .Append(Tween::MoveLocal(box, {1, 1, 0}, 0.5f).SetEase(Ease::Linear))
      .SetLoops(-1);
  Frames(45);  // loop 0, inside the second move
  EXPECT_NEAR(box.GetTransform().LocalPosition().y, 0.5f, 1e-4);
  Frames(30);  // loop 1, half-way through the first move again, from the origin
  EXPECT_NEAR(box.GetTransform().LocalPosition().x, 0.5f, 1e-4);
  // The first pass left y at 1, so a zero here shows that the rewind also undid the second move.
  EXPECT_NEAR(box.GetTransform().LocalPosition().y, 0, 1e-4);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
  SceneObject& box = Object();
  SceneObject& other = Object("Other");
  int calls = 0;
  Tween::Move(box, {1, 0, 0}, 1).OnComplete([&] { ++calls; });
  // A delayed call has no object of its own; SetTarget ties it to the box, so it must end with the
  // box.
  Tween::DelayedCall(0.5f, [&] { ++calls; }).SetTarget(box);
  Sequence sequence = Tween::NewSequence();
  sequence.Append(Tween::Move(box, {1, 0, 0}, 0.5f)).Append(Tween::Move(other, {2, 0, 0}, 0.5f));
  Frames(10);
  // Ten frames in, none of the three things aimed at the box is due yet.
  world.Destroy(&box);
  Frames(70);
  EXPECT_EQ(calls, 0);
  // The sequence goes on with the parts whose target lives.
  EXPECT_EQ(other.GetTransform().Position(), (Vector3{2, 0, 0}));
  EXPECT_EQ(anim.TweenCount(), 0);
}

TEST_F(TweenTest, ShakeReturnsToRestAndStaysWithinItsStrength) {
  UiRect* button = Object("ShopButton").AddComponent<UiRect>();
  button->anchoredPosition = {40, 40};
  // A fixed seed gives the same shake on each run.
  Random::Seed(7);
  bool moved = false;
  UiTween::ShakeAnchored(*button, 0.2f, 10, 10);
  // Twelve frames are the shake's whole 0.2 s, so the rest position is checked right after the
  // last step.
  for (int frame = 0; frame < 12; ++frame) {
    Frames(1);
    const Vector2 offset = button->anchoredPosition - Vector2{40, 40};
    EXPECT_LE(offset.Length(), 10.001f);
    // Without this flag a shake that never moved the button would pass.
    moved = moved || offset.Length() > 1;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(button->anchoredPosition, (Vector2{40, 40}));
}

TEST_F(TweenTest, FieldTweenWritesThroughTheRegistry) {
  // The field is named by a string below, so Image's fields must be registered first.
  RegisterUiClasses();
  Image* image = Object("Fader").AddComponent<Image>();
  // Alpha rises while red falls, so both pass 0.5 half-way.
  Tween::Field(*image, "color", Color{1, 1, 1, 0}, Color{0, 0, 0, 1}, 1).SetEase(Ease::Linear);
  Frames(30);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
  LogCapture log;
  EXPECT_FALSE(Tween::Field(*image, "colour", 0, 1, 1).IsActive());
  EXPECT_TRUE(log.Contains("colour"));
}

TEST(TweenWithoutSystem, IsRefusedWithAnError) {
  World world;
  SceneObject& box = world.CreateObject("Box");
  LogCapture log;
  // The chained setters are called on a refused tween, so they must cope with a handle that has
  // nothing behind it.
  TweenHandle move = Tween::Move(box, {1, 0, 0}, 1).SetEase(Ease::InBack).SetLoops(3);
  EXPECT_FALSE(move.IsActive());
  EXPECT_TRUE(log.Contains("No animation system"));
  world.Frame(FRAME);
  EXPECT_EQ(box.GetTransform().Position(), Vector3::Zero());
}
