// The soak's checks on a finished run: what passes as steady play and what reads as a fault.
#include "soak/soak_verdict.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace larkspin::soak {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

// 2 % of this is 4000 KiB, under the 4096 KiB floor, so in a steady run the floor is the slack.
constexpr std::int64_t kSteadyKib = 200000;
constexpr std::int64_t kSteadyCopies = 200;

// A run of `seconds` with a health line a minute, 50 of 200 copies in use, 200000 KiB resident,
// and a summary that keeps the books.
SoakTrace SteadyRun(double seconds) {
  SoakTrace trace;
  // The end is included: 1200 s gives 21 lines, the last at 1200 s. A line a minute also falls
  // exactly on the warm-up ends used below.
  for (double t = 0.0; t <= seconds; t += 60.0) {
    trace.health.push_back({t, 50, kSteadyCopies, "Money", 30, kSteadyKib});
  }
  SummaryLine summary;
  summary.notesCollected = 100;
  summary.cashLerpNotes = 7;
  summary.cashPaid = 180;
  // Worked out by hand, 2 x 100 notes being 200, and not with Judge's own formula: 102.
  summary.balance = 75 + 200 + 7 - 180;
  trace.summary = summary;
  return trace;
}

// Applies `change` to every health line from `from` game seconds on.
void From(SoakTrace& trace, double from, const std::function<void(HealthSample&)>& change) {
  // A line's time is compared before change runs on it, so change may alter the time itself.
  for (HealthSample& sample : trace.health)
    if (sample.time >= from) change(sample);
}

TEST(SoakVerdictTest, SteadyPlayPassesAndTheFiguresSayWhereItSettled) {
  const SoakVerdict verdict = Judge(SteadyRun(1200.0), 1200.0);
  EXPECT_THAT(verdict.failures, IsEmpty());
  EXPECT_EQ(verdict.figures.warmUpEnd, 300.0);
  EXPECT_EQ(verdict.figures.settled.time, 300.0);
  EXPECT_EQ(verdict.figures.residentPeakKib, kSteadyKib);
  EXPECT_FALSE(verdict.figures.poolSettled.has_value());
  EXPECT_EQ(verdict.figures.last.time, 1200.0);
  EXPECT_EQ(verdict.figures.expectedBalance, 102);

  const SoakVerdict twoHours = Judge(SteadyRun(7200.0), 7200.0);
  EXPECT_THAT(twoHours.failures, IsEmpty());
  EXPECT_EQ(twoHours.figures.settled.time, 1800.0);
  ASSERT_TRUE(twoHours.figures.poolSettled.has_value());
  EXPECT_EQ(twoHours.figures.poolSettled->time, 3600.0);
  EXPECT_EQ(twoHours.figures.poolInUsePeak, 50);
}

TEST(SoakVerdictTest, GrowthDuringTheWarmUpIsNotCounted) {
  SoakTrace trace = SteadyRun(1200.0);
  for (HealthSample& sample : trace.health) {
    if (sample.time >= 300.0) continue;
    // Climbs from 100000 KiB to 124000 at 240 s, then jumps to 200000 at 300 s. That is far above
    // the slack, but counts for nothing because the line at 300 s is itself the base.
    sample.residentKib = kSteadyKib / 2 + static_cast<std::int64_t>(sample.time) * 100;
  }
  EXPECT_THAT(Judge(trace, 1200.0).failures, IsEmpty());

  SoakTrace hours = SteadyRun(7200.0);
  for (HealthSample& sample : hours.health) {
    // Copies double from 100 to 200 on the line at 3600 s, which is the pool's base, so the step
    // is not growth.
    if (sample.time < 3600.0) sample.poolCopies = kSteadyCopies / 2;
  }
  EXPECT_THAT(Judge(hours, 7200.0).failures, IsEmpty());
}

struct MemoryRise {
  const char* name;
  std::int64_t settledKib;
  std::int64_t riseKib;
  bool passes;
};

void PrintTo(const MemoryRise& c, std::ostream* out) { *out << c.name; }

class MemoryRiseTest : public testing::TestWithParam<MemoryRise> {};

// The slack is 2 % of the settled size, and never less than 4 MiB.
TEST_P(MemoryRiseTest, MayRiseByAFractionOfItsSettledSizeOrAFewMegabytes) {
  const MemoryRise& c = GetParam();
  SoakTrace trace = SteadyRun(1200.0);
  From(trace, 0.0, [&](HealthSample& s) { s.residentKib = c.settledKib; });
  From(trace, 900.0, [&](HealthSample& s) { s.residentKib += c.riseKib; });
  if (c.passes) {
    EXPECT_THAT(Judge(trace, 1200.0).failures, IsEmpty());
  } else {
    // The failing cases pass the slack by exactly 1 KiB, so the slack in the message is riseKib -
    // 1: 4097 gives 4096. A new failing case must do the same.
    EXPECT_THAT(Judge(trace, 1200.0).failures,
                ElementsAre(fmt::format("flat memory: resident {} KiB at 300 s rose to {} KiB, "
                                        "more than {} KiB above it",
                                        c.settledKib, c.settledKib + c.riseKib, c.riseKib - 1)));
  }
}

// Each limit is tried on the last value that passes and the first that fails: the floor of 4096
// KiB for 200000, and 2 % of 400000, which is 8000 and above the floor.
INSTANTIATE_TEST_SUITE_P(
    Rises, MemoryRiseTest,
    testing::Values(MemoryRise{"FloorReached", 200000, 4096, true},
                    MemoryRise{"FloorPassed", 200000, 4097, false},
                    MemoryRise{"FractionReached", 400000, 8000, true},
                    MemoryRise{"FractionPassed", 400000, 8001, false}),
    [](const testing::TestParamInfo<MemoryRise>& testCase) { return testCase.param.name; });

TEST(SoakVerdictTest, AMemoryCreepOfAMegabyteAMinuteFails) {
  SoakTrace trace = SteadyRun(3600.0);
  // The base is at 900 s, a quarter of the hour. At 1140 s the rise is 4 x 1024 = 4096 KiB, just
  // within the slack; at 1200 s it is 5120 and past it.
  From(trace, 900.0, [](HealthSample& s) {
    s.residentKib += static_cast<std::int64_t>((s.time - 900.0) / 60.0) * 1024;
  });
  EXPECT_THAT(Judge(trace, 3600.0).failures, ElementsAre(StartsWith("flat memory")));
}

// 2 % of 200 copies is 4, below the floor of 8; 2 % of 1000 is 20.
TEST(SoakVerdictTest, AfterTheFirstHourThePoolMayGrowByAFewCopies) {
  SoakTrace within = SteadyRun(7200.0);
  From(within, 5000.0, [](HealthSample& s) { s.poolCopies = kSteadyCopies + 8; });
  EXPECT_THAT(Judge(within, 7200.0).failures, IsEmpty());

  SoakTrace large = SteadyRun(7200.0);
  From(large, 0.0, [](HealthSample& s) { s.poolCopies = 1000; });
  From(large, 5000.0, [](HealthSample& s) { s.poolCopies = 1020; });
  EXPECT_THAT(Judge(large, 7200.0).failures, IsEmpty());
  From(large, 7000.0, [](HealthSample& s) { s.poolCopies = 1021; });
  EXPECT_THAT(Judge(large, 7200.0).failures, ElementsAre(StartsWith("bounded pool: 1021 copies")));

  SoakTrace past = SteadyRun(7200.0);
  From(past, 5000.0, [](HealthSample& s) {
    s.poolCopies = kSteadyCopies + 9;
    s.busiest = "CustomerMale1";
    s.busiestInUse = 150;
  });
  // A larger jump later must not change the message: it names the first line past the bound, at
  // 5040 s, the first whole minute after 5000 s.
  From(past, 6000.0, [](HealthSample& s) { s.poolCopies = kSteadyCopies + 40; });
  EXPECT_THAT(Judge(past, 7200.0).failures,
              ElementsAre("bounded pool: 209 copies at 5040 s (150 of them CustomerMale1 in use "
                          "then), more than the 200 copies at 3600 s and 8 besides"));
}

TEST(SoakVerdictTest, ARunOfAnHourOrLessIsNotJudgedOnThePool) {
  SoakTrace trace = SteadyRun(3600.0);
  // Double the copies would fail by far, and there is a line at 3600 s to judge from; only the
  // run's length keeps the pool out.
  From(trace, 1000.0, [](HealthSample& s) { s.poolCopies = 2 * kSteadyCopies; });
  const SoakVerdict verdict = Judge(trace, 3600.0);
  EXPECT_THAT(verdict.failures, IsEmpty());
  EXPECT_FALSE(verdict.figures.poolSettled.has_value());
}

TEST(SoakVerdictTest, ALongRunWarmsUpForAnHourNotAQuarter) {
  SoakTrace trace = SteadyRun(8 * 3600.0);
  // A quarter of 8 hours is 7200 s, which would hide this step at 5040 s in the warm-up; with the
  // cap at 3600 s the base is 200000 KiB and the rise of 20000 fails.
  From(trace, 5000.0, [](HealthSample& s) { s.residentKib += 20000; });
  const SoakVerdict verdict = Judge(trace, 8 * 3600.0);
  EXPECT_EQ(verdict.figures.warmUpEnd, 3600.0);
  EXPECT_THAT(verdict.failures, ElementsAre(StartsWith("flat memory")));
}

TEST(SoakVerdictTest, TheBalanceMustBeWhatTheNotesInAndOutLeave) {
  SoakTrace trace = SteadyRun(1200.0);
  trace.summary->balance += 1;
  EXPECT_THAT(Judge(trace, 1200.0).failures,
              ElementsAre("conservation: balance 103, but 75 + 2 x notes_collected 100 + "
                          "cash_lerp_notes 7 - cash_paid 180 = 102"));
}

TEST(SoakVerdictTest, ALostItemFails) {
  SoakTrace trace = SteadyRun(1200.0);
  // The balance is untouched, so conservation still holds and one failure is expected.
  trace.summary->lost = 2;
  EXPECT_THAT(Judge(trace, 1200.0).failures, ElementsAre(StartsWith("nothing lost: 2 items")));
}

TEST(SoakVerdictTest, ARunThatStoppedEarlyFails) {
  SoakTrace trace = SteadyRun(1200.0);
  trace.summary.reset();
  // From can only change lines, so those from 240 s on are marked with a negative time and then
  // erased. The last one left is at 180 s, short of the 300 s that follows from the 1200 s asked
  // for.
  From(trace, 240.0, [](HealthSample& s) { s.time = -1.0; });
  std::erase_if(trace.health, [](const HealthSample& s) { return s.time < 0.0; });
  EXPECT_THAT(Judge(trace, 1200.0).failures,
              ElementsAre(StartsWith("summary: expected"),
                          "health: expected a line at or after the warm-up's end at 300 s, "
                          "found none"));
}

TEST(SoakVerdictTest, MemoryThatCannotBeReadFailsRatherThanPasses) {
  SoakTrace trace = SteadyRun(1200.0);
  // With no test for negative sizes this would pass: the peak would stay at 0, only 1 KiB above
  // the base of -1.
  From(trace, 0.0, [](HealthSample& s) { s.residentKib = -1; });
  EXPECT_THAT(Judge(trace, 1200.0).failures, ElementsAre(StartsWith("flat memory: rss_kb")));
}

}  // namespace
}  // namespace larkspin::soak
