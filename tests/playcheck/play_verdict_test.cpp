/*
 * Tests the verdict, the trace reader and the table on traces written in memory. FakeRun appends
 * trace lines and closes them with a summary, JudgeText sends the text through the real parser and
 * Judge, and SoundRun supplies a run that passes for each case to spoil. The parameterized test
 * then demands that the named check fails and no other does. Separate tests pin the reader's
 * messages for a bad line and a missing summary, and the text of the table.
 */
#include "playcheck/play_verdict.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <variant>

#include "playcheck/play_table.h"
#include "playcheck/play_trace.h"

namespace larkspin::playcheck {
namespace {

// A made-up trace, written the way the runner writes one: a sound run of a small shop unless a
// case changes it.
class FakeRun {
 public:
  FakeRun() {
    // The paths come first because the reader drops item moves it meets before them.
    Line(0.0, "shop_parts",
         R"("bins":"TrashBin/Heap","trolley_loads":"Trolley/Load","trolley_targets":"StonePile")");
    Unlock(10.0, 0, "DiamondTable");
  }

  void Line(double time, const char* kind, const std::string& fields) {
    // The doubled braces are literal ones. `fields` must not be empty, as a comma precedes it.
    // Lines stand in the order of the calls, not of their times: a case adds its customer at 400 s
    // after visits that run on to 920 s.
    text_ += fmt::format(R"({{"t":{},"f":0,"ev":"{}",{}}})", time, kind, fields) + "\n";
  }
  void Unlock(double time, int index, const char* name) {
    Line(time, "unlocked", fmt::format(R"("index":{},"name":"{}")", index, name));
    // The count goes into the summary, so an added unlock keeps the chain complete by default.
    ++unlocks_;
  }
  void Spawn(double time, int customer, const std::string& demands) {
    Line(time, "customer_spawned", fmt::format(R"("customer":{},"pool":"CustomerMale1","demands":"{}")", customer, demands));
  }
  void Serve(double time, int customer, const char* table, int jewels) {
    Line(time, "customer_served", fmt::format(R"("customer":{},"table":"{}","jewels":{})", customer, table, jewels));
  }
  void Pay(double time, int customer, const char* table, int notes, bool complete = true) {
    // The flag is written as 1 or 0 because the reader accepts only whole numbers for it.
    Line(time, "customer_paid",
         fmt::format(R"("customer":{},"table":"{}","notes":{},"complete":{})", customer, table, notes, complete ? 1 : 0));
  }
  void Leave(double time, int customer) { Line(time, "customer_left", fmt::format(R"("customer":{},"jewels":0)", customer)); }
  void Move(double time, const char* from, const char* to) {
    Line(time, "item_moved", fmt::format(R"("item":"Stone1","kind":"Stone","from":"{}","to":"{}")", from, to));
  }
  // A customer of `kind` every 100 s from `from` to `to`, each buying two jewels.
  void Visits(const char* kind, int notesForTwo, double from, double to) {
    for (double time = from; time < to; time += 100.0) {
      // Shares its counter with NextCustomer, so numbers do not repeat within a run; exits are
      // stored by customer, and a repeated number would mix two visits.
      const int customer = ++customers_;
      Spawn(time, customer, fmt::format("{}:2", kind));
      Serve(time + 10.0, customer, kind, 2);
      // The caller gives the right sum for two jewels: 8 for Diamond (2 x 4), 14 for Ring (2 x 7).
      // Each visit lasts 20 s, far inside the leaving bound.
      Pay(time + 13.0, customer, kind, notesForTwo);
      Leave(time + 20.0, customer);
    }
  }
  // Has to be the last call, since the reader refuses lines after the summary. A negative
  // `entries` stands for as many as were unlocked, which makes the chain complete.
  std::string End(double time, int lost = 0, int entries = -1) {
    Line(time, "summary",
         fmt::format(R"("unlocked_count":{},"inventory_entries":{},"customers_served":0,"lost":{},"wall_seconds":1.0)",
                     unlocks_, entries < 0 ? unlocks_ : entries, lost));
    return text_;
  }
  int NextCustomer() { return ++customers_; }

 private:
  std::string text_;
  int unlocks_ = 0;
  int customers_ = 0;
};

RunVerdict JudgeText(const std::string& text) {
  std::variant<PlayTrace, std::string> read = ParsePlayTrace(text, "trace.jsonl");
  if (auto* problem = std::get_if<std::string>(&read)) {
    // Records the failure without leaving the function, as the fatal gtest assertions cannot be
    // used where a value is returned. The empty verdict that follows has no entry for any check.
    ADD_FAILURE() << *problem;
    return {};
  }
  return Judge(std::get<PlayTrace>(read));
}

// A run of 1,000 s with diamond customers throughout and one stone binned; `change` adds the
// case's fault before the summary, which it may also write itself.
std::string SoundRun(const std::function<std::string(FakeRun&)>& change) {
  FakeRun run;
  // Spawns at 20, 120 and so on to 920 s: ten customers, so the next number handed out is 11. The
  // gaps of 100 s satisfy the spawning check for the Diamond table opened at 10 s.
  run.Visits("Diamond", 8, 20.0, 1000.0);
  // Without this move every case would fail the bin check.
  run.Move(50.0, "Player/Back", "TrashBin/Heap");
  // The case also ends the run, which lets it choose the length, the items lost and the number of
  // entries.
  return change(run);
}

struct FaultCase {
  const char* name;
  std::function<std::string(FakeRun&)> change;
  // The one check that must fail; none: every check passes or is not judged.
  std::optional<Check> fails;
};

// gtest finds this by argument lookup and shows the case's name instead of the bytes of the
// struct.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.name; }

class PlayVerdictTest : public testing::TestWithParam<FaultCase> {};

TEST_P(PlayVerdictTest, CatchesItsFaultAndOnlyIt) {
  const FaultCase& c = GetParam();
  const RunVerdict verdict = JudgeText(SoundRun(c.change));
  // Goes through all the checks, so a fault that spills over into a second check is caught as
  // well.
  for (Check check : kChecks) {
    const Outcome outcome = verdict.results.at(check).outcome;
    // An empty optional equals no check, so a case without an expected fault takes the other
    // branch each time.
    if (c.fails == check) {
      EXPECT_EQ(outcome, Outcome::Fail) << CheckName(check) << " should fail";
    } else {
      EXPECT_NE(outcome, Outcome::Fail) << CheckName(check) << ": " << verdict.results.at(check).first;
    }
  }
  EXPECT_EQ(verdict.Passed(), !c.fails.has_value());
}

// The case names become part of the test names, so gtest needs them unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayVerdictTest,
    testing::Values(
        FaultCase{"Sound", [](FakeRun& r) { return r.End(1000.0); }, std::nullopt},
        FaultCase{"PaymentOneNoteShort",
                  [](FakeRun& r) {
                    // Three rings cost 21 notes and 20 are laid. No RingTable is opened in this
                    // run, so the spawning check does not ask for further Ring customers.
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Ring:3");
                    r.Serve(410.0, c, "Ring", 3);
                    r.Pay(414.0, c, "Ring", 20);
                    r.Leave(420.0, c);
                    return r.End(1000.0);
                  },
                  Check::Payments},
        FaultCase{"ThreeCrownsPayFifteen",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Crown:3");
                    r.Serve(410.0, c, "Crown", 3);
                    // 3 x 5 = 15, the exact price of three crowns.
                    r.Pay(414.0, c, "Crown", 15);
                    r.Leave(420.0, c);
                    return r.End(1000.0);
                  },
                  std::nullopt},
        FaultCase{"PaysTheNextDemandsValue",
                  [](FakeRun& r) {
                    // Two diamonds, then a ring: 8 notes at the diamond table, not the ring's 7.
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Diamond:2,Ring:1");
                    r.Serve(410.0, c, "Diamond", 2);
                    r.Pay(414.0, c, "Diamond", 7);
                    r.Serve(430.0, c, "Ring", 1);
                    // This second payment is right (1 x 7), so the 7 notes laid for two diamonds
                    // are the only fault.
                    r.Pay(434.0, c, "Ring", 7);
                    r.Leave(440.0, c);
                    return r.End(1000.0);
                  },
                  Check::Payments},
        FaultCase{"TableServesTheSameCustomerTwice",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Diamond:1");
                    r.Serve(410.0, c, "Diamond", 1);
                    r.Pay(412.0, c, "Diamond", 4);
                    // Both payments find the serving at 410 s; the second raises its count to 2
                    // and fails although its 4 notes are the right sum.
                    r.Pay(413.0, c, "Diamond", 4);
                    r.Leave(420.0, c);
                    return r.End(1000.0);
                  },
                  Check::Payments},
        FaultCase{"PaymentCutShortByTheExit",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Crown:3");
                    r.Serve(410.0, c, "Crown", 3);
                    // Twelve notes of 15. The shortfall is what fails, not the false flag.
                    r.Pay(413.0, c, "Crown", 12, false);
                    r.Leave(413.0, c);
                    return r.End(1000.0);
                  },
                  Check::Payments},
        FaultCase{"ServedAndNeverPaid",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(400.0, c, "Diamond:1");
                    r.Serve(410.0, c, "Diamond", 1);
                    // Leaves in good time, so only the unpaid serving at 410 s, well before 970 s,
                    // is at fault.
                    r.Leave(420.0, c);
                    return r.End(1000.0);
                  },
                  Check::Payments},
        FaultCase{"ServedJustBeforeTheEndIsNotYetOwed",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(980.0, c, "Diamond:1");
                    // Ten seconds before the end, inside the 30 s allowed for paying. The customer
                    // has also been on the floor for just 20 s, so the leaving check skips it.
                    r.Serve(990.0, c, "Diamond", 1);
                    return r.End(1000.0);
                  },
                  std::nullopt},
        FaultCase{"CustomerNeverLeaves",
                  [](FakeRun& r) {
                    // 700 s on the floor by the end, over the bound of 600.
                    r.Spawn(300.0, r.NextCustomer(), "Diamond:1");
                    return r.End(1000.0);
                  },
                  Check::Leaving},
        FaultCase{"CustomerLeavesAfterElevenMinutes",
                  [](FakeRun& r) {
                    const int c = r.NextCustomer();
                    r.Spawn(300.0, c, "Diamond:1");
                    // Leaving does not excuse the stay: 960 - 300 = 660 s.
                    r.Leave(960.0, c);
                    return r.End(1000.0);
                  },
                  Check::Leaving},
        FaultCase{"RingCustomersStopComing",
                  [](FakeRun& r) {
                    r.Unlock(100.0, 1, "RingTable");
                    // Spawns at 150, 250 and 350 s, then none for 650 s to the end, which is 50 s
                    // too many.
                    r.Visits("Ring", 14, 150.0, 360.0);
                    return r.End(1000.0);
                  },
                  Check::Spawning},
        FaultCase{"RingCustomersKeepComing",
                  [](FakeRun& r) {
                    r.Unlock(100.0, 1, "RingTable");
                    // The last Ring customer spawns at 950 s, so every gap stays at 100 s or less.
                    r.Visits("Ring", 14, 150.0, 1000.0);
                    return r.End(1000.0);
                  },
                  std::nullopt},
        FaultCase{"TableOpensAndNoCustomerEverComes",
                  [](FakeRun& r) {
                    // With no Crown customer at all, the gap runs from the unlock to the end: 700
                    // s.
                    r.Unlock(300.0, 1, "CrownTable");
                    return r.End(1000.0);
                  },
                  Check::Spawning},
        FaultCase{"ChainStalls",
                  [](FakeRun& r) {
                    // Keeps Diamond customers coming through the longer run; otherwise the gap
                    // from 920 to 3000 s would fail the spawning check too.
                    r.Visits("Diamond", 8, 1000.0, 3000.0);
                    // One of 8 entries is unlocked, and at 3000 s the run is past the 2700 s from
                    // which the chain is judged.
                    return r.End(3000.0, 0, 8);
                  },
                  Check::Chain},
        FaultCase{"ChainUnfinishedInAShortRunIsNotJudged", [](FakeRun& r) { return r.End(1000.0, 0, 8); }, std::nullopt},
        FaultCase{"ItemLost", [](FakeRun& r) { return r.End(1000.0, 1); }, Check::Lost},
        FaultCase{"StoneBelowTheFloor",
                  [](FakeRun& r) {
                    // The reader needs item, x, y, z and stack; fields it does not ask for, such
                    // as kind, are ignored.
                    r.Line(500.0, "item_astray",
                           R"("item":"Stone1","kind":"Stone","x":-9.0,"y":-8.1,"z":-5.0,"stack":"StonePile")");
                    return r.End(1000.0);
                  },
                  Check::Astray},
        FaultCase{"ItemHangsInTheBin",
                  [](FakeRun& r) {
                    // The sound run has already binned a stone, so the check fails on the reported
                    // item alone.
                    r.Line(600.0, "bin_stuck", R"("item":"TrashBin/Heap/Stone1","bin":"TrashBin/Heap")");
                    return r.End(1000.0);
                  },
                  Check::Bin},
        FaultCase{"BinNeverUsed",
                  [](FakeRun&) {
                    // The run passed in already holds the move into the bin and lines cannot be
                    // taken back, so this case writes its own with the same visits.
                    FakeRun unused;
                    unused.Visits("Diamond", 8, 20.0, 1000.0);
                    return unused.End(1000.0);
                  },
                  Check::Bin},
        FaultCase{"FullOutputWithoutItsMarker",
                  [](FakeRun& r) {
                    r.Line(200.0, "marker_missing", R"("stack":"PressOutput","since":199.5)");
                    return r.End(1000.0);
                  },
                  Check::Markers},
        FaultCase{"TrolleyBoughtAndIdle",
                  [](FakeRun& r) {
                    // The 800 s left after the purchase exceed the 30 s bound, so the missing load
                    // is a fault rather than not judged. The name has no "Table" ending and opens
                    // no kind for the spawning check.
                    r.Unlock(200.0, 1, "Trolley");
                    return r.End(1000.0);
                  },
                  Check::Trolley},
        FaultCase{"TrolleyLoadsButNeverUnloads",
                  [](FakeRun& r) {
                    r.Unlock(200.0, 1, "Trolley");
                    // Loaded 1 s after the purchase, which gets past the first bound and leaves
                    // the missing unload to fail. The source must be "pool" for the move to count
                    // as a load.
                    r.Move(201.0, "pool", "Trolley/Load");
                    return r.End(1000.0);
                  },
                  Check::Trolley},
        FaultCase{"TrolleyRuns",
                  [](FakeRun& r) {
                    r.Unlock(200.0, 1, "Trolley");
                    r.Move(201.0, "pool", "Trolley/Load");
                    // 15 s after the purchase, within the 120 s allowed for the first unload.
                    r.Move(215.0, "Trolley/Load", "StonePile");
                    return r.End(1000.0);
                  },
                  std::nullopt}),
    [](const testing::TestParamInfo<FaultCase>& fault) { return std::string(fault.param.name); });

TEST(PlayTraceTest, NamesTheLineAndTheFieldOfABadTrace) {
  FakeRun run;
  // Jewels is left out on purpose; the reader asks for the fields in order and stops at this one.
  run.Line(20.0, "customer_served", R"("customer":3,"table":"Ring")");
  const auto read = ParsePlayTrace(run.End(100.0), "t.jsonl");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "t.jsonl:3: jewels: expected the field");
}

TEST(PlayTraceTest, ARunWithoutItsSummaryDidNotFinish) {
  // Written by hand, because FakeRun adds a summary when it is ended. The problem concerns the
  // whole trace, so the message carries no line number.
  const auto read = ParsePlayTrace(R"({"t":0.0,"f":0,"ev":"unlocked","index":0,"name":"DiamondTable"})"
                                   "\n",
                                   "t.jsonl");
  ASSERT_TRUE(std::holds_alternative<std::string>(read));
  EXPECT_EQ(std::get<std::string>(read), "t.jsonl: expected a summary line at the end: the run did not finish");
}

TEST(PlayTableTest, ShowsEachVerdictTheChainAndTheLastSpawnsWithTheirSpread) {
  std::vector<SeedRow> rows;
  // Out of order on purpose, so a median taken without sorting would come out wrong.
  for (double chainEnd : {900.0, 1100.0, 1000.0}) {
    FakeRun run;
    run.Visits("Diamond", 8, 20.0, 1000.0);
    run.Move(50.0, "Player/Back", "TrashBin/Heap");
    // The last unlock, so its time becomes the moment the chain was done. Its name does not end in
    // "Table", so no customers are expected for it.
    run.Unlock(chainEnd, 1, "Lounge");
    rows.push_back({static_cast<std::uint64_t>(rows.size() + 1), "", JudgeText(run.End(1200.0)), 5.0});
  }
  FakeRun broken;
  // This run has no customers and no binned item, so other checks fail along with the marker one.
  // Its single unlock at 10 s still completes its chain.
  broken.Line(30.0, "marker_missing", R"("stack":"PressOutput","since":29.5)");
  rows.push_back({4, "", JudgeText(broken.End(1200.0)), 5.0});
  const std::string table = FormatTable(rows, 1200.0);
  // Eight checks pass and the last column shows a dash: no trolley was bought, so that check is
  // not judged.
  EXPECT_NE(table.find("    1       ok       ok       ok       ok       ok       ok       ok       ok        -"),
            std::string::npos)
      << table;
  EXPECT_NE(table.find("FAIL"), std::string::npos) << table;
  // The time shown is the line's own t of 30.0 s, not the since field.
  EXPECT_NE(table.find("seed 4: markers: 30.0 s: PressOutput is full and its max marker is not drawn"),
            std::string::npos)
      << table;
  // Chains done at 900, 1000, 1100 and 10 s: median 950, worst 1100.
  EXPECT_NE(table.find("  950"), std::string::npos) << table;
  // The leading space keeps the figure from matching inside a longer number.
  EXPECT_NE(table.find(" 1100"), std::string::npos) << table;
}

}  // namespace
}  // namespace larkspin::playcheck
