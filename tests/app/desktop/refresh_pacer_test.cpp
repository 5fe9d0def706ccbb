/*
 * Checks how long a frame loop should sleep after each frame to keep to the display's refresh
 * rate. The pacer is given a rate and a start time, then told the time after each frame, and it
 * answers with the seconds left until the next refresh is due. Times are made-up numbers, so
 * nothing really waits.
 */
#include "app/desktop/refresh_pacer.h"

#include <gtest/gtest.h>

namespace larkspin {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(RefreshPacerTest, ASwapThatDoesNotWaitSleepsTheRestOfTheRefreshPeriod) {
  RefreshPacer pacer(60.0, 10.0);
  // Frames drawn in 2 ms each: each sleeps until its refresh is due.
  double now = 10.0;
  for (int frame = 1; frame <= 5; ++frame) {
    now += 0.002;
    const double rest = pacer.RestAfterFrame(now);
    EXPECT_NEAR(rest, 10.0 + frame * kPeriod - now, 1e-9) << frame;
    now += rest;
  }
  EXPECT_NEAR(now, 10.0 + 5 * kPeriod, 1e-9) << "five frames take five refresh periods";
}

TEST(RefreshPacerTest, ASwapThatWaitsForTheScreenLeavesNothingToSleep) {
  RefreshPacer pacer(60.0, 0.0);
  for (int frame = 1; frame <= 5; ++frame) EXPECT_EQ(pacer.RestAfterFrame(frame * kPeriod + 0.0002), 0.0);
}

TEST(RefreshPacerTest, ALateFrameMovesTheScheduleOnInsteadOfRushingTheNextOnes) {
  RefreshPacer pacer(60.0, 0.0);
  // The missed periods are dropped: the next refresh is due one period after 0.1, at about 0.1167,
  // which leaves 0.0147 to sleep at 0.102.
  EXPECT_EQ(pacer.RestAfterFrame(0.1), 0.0);  // six periods late
  EXPECT_NEAR(pacer.RestAfterFrame(0.102), 0.1 + kPeriod - 0.102, 1e-9);
}

TEST(RefreshPacerTest, ADisplayWithoutARateIsPacedAtSixtyAndAClockThatStepsBackDoesNotSleepLong) {
  RefreshPacer pacer(0.0, 5.0);
  EXPECT_NEAR(pacer.Period(), kPeriod, 1e-12);
  // The first refresh was due at about 5.017, four seconds ahead of this clock. The schedule
  // restarts from 1.0 instead.
  EXPECT_EQ(pacer.RestAfterFrame(1.0), 0.0) << "never more than one period";
  EXPECT_NEAR(pacer.RestAfterFrame(1.001), 1.0 + kPeriod - 1.001, 1e-9);
}

TEST(RefreshPacerTest, AFrameIsInTimeWhileItsWorkFitsInOneRefreshPeriod) {
  const RefreshPacer pacer(60.0, 0.0);
  EXPECT_TRUE(pacer.InTime(0.002));
  EXPECT_TRUE(pacer.InTime(kPeriod - 0.0001));
  // The limit is strict: work that fills the whole period already counts as late.
  EXPECT_FALSE(pacer.InTime(kPeriod));
  EXPECT_FALSE(pacer.InTime(0.05));
  EXPECT_FALSE(RefreshPacer(0.0, 0.0).InTime(0.02)) << "a display without a rate is taken at sixty";
}

}  // namespace
}  // namespace larkspin
