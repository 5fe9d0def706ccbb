// The frame clock: frame times from the wall clock, a stall clamped, a pause not played.

#include "app/desktop/frame_clock.h"

#include <gtest/gtest.h>

namespace larkspin {
namespace {

TEST(FrameClockTest, OrdinaryFramesPassAsTheyCame) {
  FrameClock clock(100.0);
  EXPECT_NEAR(clock.Tick(100.016), 0.016, 1e-9);
  EXPECT_NEAR(clock.Tick(100.05), 0.034, 1e-9);
}

TEST(FrameClockTest, AStallCountsAsOneLongestFrame) {
  FrameClock clock(0.0);
  EXPECT_DOUBLE_EQ(clock.Tick(3.0), FrameClock::kMaxFrameTime);
  // And the frames after it are ordinary again.
  EXPECT_NEAR(clock.Tick(3.02), 0.02, 1e-9);
}

TEST(FrameClockTest, AClockThatStepsBackGivesAnEmptyFrame) {
  FrameClock clock(10.0);
  EXPECT_DOUBLE_EQ(clock.Tick(9.5), 0.0);
  EXPECT_NEAR(clock.Tick(9.51), 0.01, 1e-9);
}

TEST(FrameClockTest, AfterAPauseTheGameGoesOnFromWhereItStopped) {
  FrameClock clock(0.0);
  clock.Tick(0.016);
  // Minimised for a minute.
  clock.Restart(60.0);
  EXPECT_NEAR(clock.Tick(60.016), 0.016, 1e-9);
}

}  // namespace
}  // namespace larkspin
