// The summary line: the shop's state at the end of the run and the run's counts.
#include "app/run_summary.h"

#include <gtest/gtest.h>

#include "economy/unlock_chain.h"
#include "platform/services/recording_events.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

// Checks which items the store marks as unlocked, and the single event that sums up a run. Unlocks
// are written straight into the saved game by item index, so no purchase has to be played, while
// the names and the number of entries depend on an UnlockChain built in the shop. The summary then
// joins three sources: the store, a RunTally fed by hand and an ItemAudit filled by hand.
TEST(RunSummaryTest, ListsTheUnlockedItemsWhicheverRunUnlockedThem) {
  test::SavedGame saved;
  test::MoneyShop shop(saved);
  test::UnlockChain chain(shop, 50);
  EXPECT_EQ(FindUnlockedItems(saved.Store()).count, 0);
  keys::Write(saved.Store(), keys::ItemUnlocked(1), keys::kUnlocked);
  const UnlockedItems one = FindUnlockedItems(saved.Store());
  EXPECT_EQ(one.count, 1);
  EXPECT_EQ(one.entries, 2);
  EXPECT_EQ(one.names, "Table");
  keys::Write(saved.Store(), keys::ItemUnlocked(0), keys::kUnlocked);
  // Item 1 was written first, yet item 0 is listed first: the list does not follow the order of
  // unlocking.
  EXPECT_EQ(FindUnlockedItems(saved.Store()).names, "Press,Table");
  // An entry that exists but holds another text does not count, so the value matters and not just
  // the key.
  keys::Write(saved.Store(), keys::ItemUnlocked(0), std::string_view("Locked"));
  EXPECT_EQ(FindUnlockedItems(saved.Store()).names, "Table");
}

// The store does hold an unlock for item 0, but with no UnlockChain built there is no entry to
// match it with, and the result stays empty.
TEST(RunSummaryTest, WithoutAnInventoryNothingIsUnlocked) {
  test::SavedGame saved;
  test::MoneyShop shop(saved);
  keys::Write(saved.Store(), keys::ItemUnlocked(0), keys::kUnlocked);
  const UnlockedItems none = FindUnlockedItems(saved.Store());
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(none.entries, 0);
  EXPECT_EQ(none.names, "");
}

TEST(RunSummaryTest, ReportsTheBalanceTheUnlocksTheCountsAndTheLostItems) {
  test::SavedGame saved;
  test::MoneyShop shop(saved);
  test::UnlockChain chain(shop, 50);
  keys::Write(saved.Store(), keys::ItemUnlocked(0), keys::kUnlocked);
  // Differs on purpose from the tally, whose last cash report ends at 0, so a balance taken from
  // the tally would show up below.
  saved.SetBalance(61);
  // The tally passes its reports on, so it gets a trace of its own; sharing one would break the
  // count of exactly one event.
  RecordingEvents ignored;
  RunTally tally(ignored, 0);
  tally.Report("cash", {{"old", 0}, {"new", 2}, {"cause", "note_collected"}});
  tally.Report("spot_paid", {{"spot", 0}, {"remaining", 5}, {"notes", 5}, {"paid", 2}});
  tally.Report("cash", {{"old", 2}, {"new", 1}, {"cause", "spot_paid"}});
  tally.Report("cash", {{"old", 1}, {"new", 0}, {"cause", "spot_paid"}});
  tally.Report("customer_served", {{"customer", 3}, {"table", "Ring"}, {"jewels", 1}});
  ItemAudit audit;
  audit.lost = {shop.player, shop.icon};

  RecordingEvents trace;
  ReportSummary(trace, tally, saved.Store(), audit, {120, 0.25});
  ASSERT_EQ(trace.Events().size(), 1u);
  const RecordedEvent& summary = trace.Events()[0];
  EXPECT_EQ(summary.kind, "summary");
  std::vector<std::string> names;
  for (const auto& [name, value] : summary.fields) names.push_back(name);
  // Compares the names as a sequence, so moving a field fails here as much as renaming one.
  EXPECT_EQ(names, (std::vector<std::string>{"balance", "unlocked_count", "unlocked", "inventory_entries", "customers_served",
                                             "notes_collected", "cash_lerp_notes", "notes_paid", "cash_paid",
                                             "lost", "frames", "wall_seconds"}));
  EXPECT_EQ(summary.Number("balance"), 61);
  EXPECT_EQ(summary.Number("unlocked_count"), 1);
  EXPECT_EQ(summary.Text("unlocked"), "Press");
  EXPECT_EQ(summary.Number("inventory_entries"), 2);
  EXPECT_EQ(summary.Number("customers_served"), 1);
  EXPECT_EQ(summary.Number("notes_collected"), 1);
  EXPECT_EQ(summary.Number("cash_lerp_notes"), 0);
  EXPECT_EQ(summary.Number("notes_paid"), 5);
  // The two drops 2->1 and 1->0 add up to the 2 in the spot's report, whereas its 5 notes are
  // counted apart.
  EXPECT_EQ(summary.Number("cash_paid"), 2);
  EXPECT_EQ(summary.Number("lost"), 2);
  EXPECT_EQ(summary.Number("frames"), 120);
  EXPECT_EQ(std::get<double>(*summary.Find("wall_seconds")), 0.25);
}

}  // namespace
}  // namespace larkspin
