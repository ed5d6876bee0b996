#include <gtest/gtest.h>

#include "app/FramePacer.h"

namespace {

using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

// Frames that take `work` each, shown one after another with whatever wait the pacer asks for.
struct PacedFrames {
  FramePacer& pacer;
  Clock::time_point now{};
  Clock::duration waited{};
  void Frames(int count, Clock::duration work) {
    for (int i = 0; i < count; ++i) {
      now += work;
      const Clock::duration wait = pacer.FrameShown(now);
      waited += wait;
      now += wait;
    }
  }
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

}  // namespace

TEST(FramePacer, ACapHoldsQuickFramesToTheRate) {
  FramePacer pacer;
  pacer.Cap(50);
  PacedFrames run{pacer};
  run.Frames(1, milliseconds(2));  // the first frame sets the beat
  const Clock::time_point start = run.now;
  run.Frames(100, milliseconds(2));
  EXPECT_NEAR(Seconds(run.now - start), 2.0, 0.001) << "100 frames at 50 a second";
  EXPECT_NEAR(Seconds(run.waited), 100 * 0.018, 0.001);
}

TEST(FramePacer, SlowFramesAreNeitherDelayedNorMadeUpFor) {
  FramePacer pacer;
  pacer.Cap(60);
  PacedFrames run{pacer};
  run.Frames(20, milliseconds(40));
  EXPECT_EQ(run.waited, Clock::duration::zero());
  // Back to quick frames: the next one waits out one share, not the time lost before.
  run.Frames(1, milliseconds(1));
  EXPECT_LE(Seconds(run.waited), 1.0 / 60);
}

TEST(FramePacer, WatchesVsyncAndCapsOnlyWhenItDoesNotWait) {
  struct Case {
    const char* name;
    Clock::duration frame;
    bool capped;
  };
  const Case cases[] = {
      {"held to 60 by vsync", milliseconds(16), false},
      {"vsync that never waits", milliseconds(1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FramePacer pacer;
    pacer.CapIfNotHeldBack(60);
    PacedFrames run{pacer};
    run.Frames(FramePacer::WATCH_FRAMES + 5, c.frame);
    EXPECT_EQ(pacer.Capping(), c.capped);
  }
}

TEST(FramePacer, AnUnknownOrUnbelievableRefreshCapsAtTheFallback) {
  for (const double claimed : {0.0, -5.0, 1.0}) {
    FramePacer pacer;
    pacer.Cap(claimed);
    EXPECT_EQ(pacer.Rate(), FramePacer::FALLBACK_RATE) << claimed;
  }
}
