// Paying into an unlock spot is told tick by tick ("spot_paid"), and the unlock once it comes
// ("unlocked"); what the ticks took adds up to what the balance lost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/recording_events.h"
#include "unlock_chain.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;
using test::UnlockChain;
namespace keys = preference_keys;

// One "spot_paid" event: the price left after the tick, the notes that fell and the cash they
// took. The last two differ when the balance runs out partway through a tick.
struct Tick {
  std::int64_t remaining;
  std::int64_t notes;
  std::int64_t paid;
  bool operator==(const Tick&) const = default;
};

// GoogleTest finds this overload through the namespace of its argument, so a failed comparison
// prints readable ticks.
void PrintTo(const Tick& tick, std::ostream* out) {
  *out << "left " << tick.remaining << ", " << tick.notes << " notes, " << tick.paid << " paid";
}

// Balance and price set up the shop; the ticks are the exact event sequence expected from standing
// on the spot.
struct SpotCase {
  const char* name;
  std::int32_t balance;
  std::int32_t price;
  int fallingNotes;  // in the pool, which does not grow
  std::vector<Tick> ticks;
  bool unlocks;
};

void PrintTo(const SpotCase& c, std::ostream* out) { *out << c.name; }

class SpotPaidEventTest : public testing::TestWithParam<SpotCase> {};

TEST_P(SpotPaidEventTest, EachTickTellsThePriceLeftTheNotesThatFellAndWhatTheyTook) {
  const SpotCase& c = GetParam();
  SavedGame saved;
  RecordingEvents events;
  saved.services.events = &events;
  saved.SetBalance(c.balance);
  // A pool that may not grow makes the number of falling notes a hard limit, which the last case
  // relies on.
  MoneyShop shop(saved, {.fallingNotes = c.fallingNotes, .fallingNotesGrow = false});
  UnlockChain chain(shop, c.price);
  chain.first.unlocker->ItemIndex = 0;
  shop.Frames(1);
  shop.PlacePlayer(test::kFirstSpot);
  shop.StepFor(2.0f);

  std::vector<Tick> ticks;
  std::int64_t paid = 0;
  for (const RecordedEvent& tick : events.OfKind("spot_paid")) {
    EXPECT_EQ(tick.Number("spot"), 0);
    ticks.push_back({tick.Number("remaining"), tick.Number("notes"), tick.Number("paid")});
    paid += tick.Number("paid");
  }
  EXPECT_EQ(ticks, c.ticks);
  // The same payment is measured three ways: the ticks' sum, the drop in the saved balance, and
  // the old-minus-new steps of the "cash" events.
  EXPECT_EQ(paid, c.balance - saved.Balance());
  std::int64_t spent = 0;
  for (const RecordedEvent& cash : events.OfKind("cash")) {
    EXPECT_EQ(cash.Text("cause"), "spot_paid");
    spent += cash.Number("old") - cash.Number("new");
  }
  EXPECT_EQ(spent, paid);

  const std::vector<RecordedEvent> unlocked = events.OfKind("unlocked");
  // This has to be an assertion that stops the test, since the first element is read below.
  ASSERT_EQ(unlocked.size(), c.unlocks ? 1u : 0u);
  if (c.unlocks) {
    EXPECT_EQ(unlocked[0].Number("index"), 0);
    EXPECT_EQ(unlocked[0].Text("name"), "Press");
  }
}

// The price falls by 5 per tick whatever the notes took. With a balance of 7 the ticks take 5 and
// then 2, yet the price goes from 15 to 5. With three notes in the pool, a price of 10 reaches 0
// and unlocks after only 3 is paid.
INSTANTIATE_TEST_SUITE_P(
    Spots, SpotPaidEventTest,
    testing::Values(SpotCase{"PaidInFull", 100, 15, 20, {{10, 5, 5}, {5, 5, 5}, {0, 5, 5}}, true},
                    // The second tick's last three notes fall on an empty balance.
                    SpotCase{"BalanceRunsOut", 7, 15, 20, {{10, 5, 5}, {5, 5, 2}}, false},
                    // Three notes in the pool: the rest of each tick is skipped and takes nothing.
                    SpotCase{"PoolRunsShort", 100, 10, 3, {{5, 3, 3}, {0, 0, 0}}, true}),
    [](const testing::TestParamInfo<SpotCase>& testCase) { return std::string(testCase.param.name); });

TEST(UnlockedEventTest, ASpotPaidBeforeTheGameClosedUnlocksWithoutATick) {
  SavedGame saved;
  RecordingEvents events;
  saved.services.events = &events;
  saved.SetBalance(0);
  // The saved state is written before the shop is built: one unlock already made, and nothing left
  // to pay on spot 1. That stored zero stands in place of the 50 the chain gives its second spot.
  keys::Write(saved.Store(), keys::RecentUnlockCount, 1);
  keys::Write(saved.Store(), keys::RequiredPrice(1), 0);
  MoneyShop shop(saved);
  UnlockChain chain(shop, 20);
  shop.Frames(1);
  ASSERT_TRUE(chain.second.object->ActiveSelf());
  // This is where the chain places the second spot.
  shop.PlacePlayer({6, 0, 4});
  shop.StepFor(2.0f);
  EXPECT_TRUE(events.OfKind("spot_paid").empty());
  const std::vector<RecordedEvent> unlocked = events.OfKind("unlocked");
  ASSERT_EQ(unlocked.size(), 1u);
  EXPECT_EQ(unlocked[0].Number("index"), 1);
  EXPECT_EQ(unlocked[0].Text("name"), "Table");
}

}  // namespace
}  // namespace larkspin
