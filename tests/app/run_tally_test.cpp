// The run's tally: everything passed on to the trace as it came, and the counts the summary
// shows, which account for the balance.
#include "app/run_tally.h"

#include <gtest/gtest.h>

#include <vector>

#include "economy/cash_lerp_trigger.h"
#include "economy/collect_money_trigger.h"
#include "economy/move_to_top.h"
#include "economy/unlock_chain.h"
#include "platform/services/recording_events.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

// Tests a RunTally from both sides: the events it hands to the trace behind it, and the totals it
// keeps while doing so. The first test sends made-up reports; the second plays a small shop and
// reconciles the totals with the saved balance. There the tally becomes the event service before
// the shop is built, so that no report from the shop can bypass it.
TEST(RunTallyTest, PassesEveryReportOnAsItCameAndCountsWhatTheSummaryShows) {
  RecordingEvents trace;
  RunTally tally(trace, 40);
  EXPECT_EQ(tally.Balance(), 40);
  tally.Report("cash", {{"old", 40}, {"new", 42}, {"cause", "note_collected"}});
  tally.Report("cash", {{"old", 42}, {"new", 43}, {"cause", "cash_lerp"}});
  tally.Report("spot_paid", {{"spot", 2}, {"remaining", 10}, {"notes", 5}, {"paid", 3}});
  tally.Report("cash", {{"old", 43}, {"new", 42}, {"cause", "spot_paid"}});
  tally.Report("cash", {{"old", 42}, {"new", 40}, {"cause", "spot_paid"}});
  tally.Report("customer_served", {{"customer", 1}, {"table", "Ring"}, {"jewels", 2}});
  tally.Report("customer_served", {{"customer", 1}, {"table", "Diamond"}, {"jewels", 1}});
  tally.Report("cash", {{"old", 40}, {"new", 140}, {"cause", "click"}});
  tally.Report("design_event", {{"name", "Gameplay:PressUnlocked"}, {"value", 0.0}});

  // Nine reports went in, so none may be dropped, merged or added.
  ASSERT_EQ(trace.Events().size(), 9u);
  EXPECT_EQ(trace.Events()[2].kind, "spot_paid");
  EXPECT_EQ(trace.Events()[2].Number("paid"), 3);
  EXPECT_EQ(trace.Events()[8].Text("name"), "Gameplay:PressUnlocked");
  EXPECT_EQ(tally.NotesCollected(), 1);
  EXPECT_EQ(tally.CashLerpNotes(), 1);
  EXPECT_EQ(tally.NotesPaid(), 5);
  // Agrees with the two drops at the spot, (43 - 42) + (42 - 40) = 3.
  EXPECT_EQ(tally.CashPaid(), 3);
  EXPECT_EQ(tally.CustomersServed(), 2) << "one customer, served at two tables";
  // The click that raised 40 to 140 belongs to none of the counts above, but the balance still
  // follows it.
  EXPECT_EQ(tally.Balance(), 140);
}

// A new game played through its money: notes collected, notes sent up, and the balance spent at
// a spot whose last tick finds less than its five notes' worth.
TEST(RunTallyTest, TheCountsAccountForTheBalanceOfANewGame) {
  test::SavedGame saved;
  RecordingEvents trace;
  RunTally tally(trace, 0);
  saved.services.events = &tally;
  test::MoneyShop shop(saved);
  test::UnlockChain chain(shop, 400);
  // The zones' centres lie four units apart and each box is two wide, so the zones do not overlap
  // and each stack is worked off on its own visit.
  const Vec3 collectAt{0, 0, -4};
  const Vec3 lerpAt{4, 0, -4};
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& pile = shop.scene.CreateObject("MoneyStack");
    auto& stack = pile.AddComponent<ItemStackHolder>();
    stack.maxStackSize = 10;
    SceneObject& zone = shop.scene.CreateObject("CollectZone");
    zone.Node().SetPosition(collectAt);
    zone.AddComponent<TriggerVolume>().size = {2, 2, 2};
    zone.AddComponent<CollectMoneyTrigger>().ItemStackHolder = &stack;
    // Three notes fit under the limit of 10, as do the two in the other stack.
    for (int i = 0; i < 3; ++i) shop.LayNote(stack);

    SceneObject& notes = shop.scene.CreateObject("NoteStack");
    auto& lerpStack = notes.AddComponent<ItemStackHolder>();
    lerpStack.maxStackSize = 10;
    SceneObject& lerpZone = shop.scene.CreateObject("LerpZone");
    lerpZone.Node().SetPosition(lerpAt);
    lerpZone.AddComponent<TriggerVolume>().size = {2, 2, 2};
    lerpZone.AddComponent<CashLerpTrigger>().stackHolder = &lerpStack;
    for (int i = 0; i < 2; ++i) shop.scene.CreateObject("Note", &notes).AddComponent<MoveToTop>();
  }
  shop.Frames(1);
  // Both sources of income are visited before the spot, so the whole sum is there when the
  // spending starts.
  shop.PlacePlayer(collectAt);
  shop.StepFor(1.0f);
  shop.PlacePlayer(lerpAt);
  shop.StepFor(1.5f);
  shop.PlacePlayer(test::kFirstSpot);
  shop.StepFor(3.0f);

  EXPECT_EQ(tally.NotesCollected(), 3);
  EXPECT_EQ(tally.CashLerpNotes(), 2);
  // The whole balance is spent: 75 + 2 * 3 + 2 = 83.
  EXPECT_EQ(tally.CashPaid(), 83);
  // Seventeen ticks of five notes make 85. Sixteen of them take 80, and the last finds only 3
  // left.
  EXPECT_EQ(tally.NotesPaid(), 85) << "the last tick's last two notes fell on an empty balance";
  // A collected note is worth 2 and a note sent up is worth 1, hence the different factors; here
  // the sum comes to 0.
  EXPECT_EQ(saved.Balance(), 75 + 2 * tally.NotesCollected() + tally.CashLerpNotes() - tally.CashPaid());
  EXPECT_EQ(tally.Balance(), saved.Balance());
}

}  // namespace
}  // namespace larkspin
