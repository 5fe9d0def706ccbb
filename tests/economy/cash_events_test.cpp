// Every change of the balance is told as "cash", with the balance before and after and what
// changed it, before it is stored.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "economy/cash_lerp_trigger.h"
#include "economy/collect_money_trigger.h"
#include "economy/move_to_top.h"
#include "money_shop.h"
#include "platform/services/recording_events.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::SavedGame;

struct Change {
  std::int64_t before;
  std::int64_t after;
  std::string cause;
  bool operator==(const Change&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Change.
// A failure then reads like "10 -> 15 (scene_add_cash)".
void PrintTo(const Change& change, std::ostream* out) {
  *out << change.before << " -> " << change.after << " (" << change.cause << ')';
}

// A saved game whose services report to its own recorder. The recorder is attached in the
// constructor, before a shop can be built on the game, because the first grant is reported while
// the shop is being built. services.events points into this object, so a copy would still report
// to the original.
struct ListenedGame : SavedGame {
  RecordingEvents events;
  ListenedGame() { services.events = &events; }
  // Keeps the order of the reports and leaves out other kinds of event.
  std::vector<Change> Changes() const {
    std::vector<Change> changes;
    for (const RecordedEvent& event : events.OfKind("cash"))
      changes.push_back({event.Number("old"), event.Number("new"), event.Text("cause")});
    return changes;
  }
};

TEST(CashEventsTest, ANewGameStartsWithSeventyFiveAndAStoredOneWithNothing) {
  ListenedGame fresh;
  { MoneyShop shop(fresh); }
  EXPECT_EQ(fresh.Changes(), (std::vector<Change>{{0, 75, "start"}}));

  ListenedGame stored;
  // Any stored balance marks the game as begun, so the start grants nothing and has nothing to
  // report.
  stored.SetBalance(40);
  { MoneyShop shop(stored); }
  EXPECT_TRUE(stored.Changes().empty());
}

struct BoundCase {
  const char* name;
  std::function<void(CashManager&)> call;
  std::vector<Change> changes;  // from a balance of 10
};

// Prints the case's name, since GoogleTest would otherwise show the struct as raw bytes.
void PrintTo(const BoundCase& c, std::ostream* out) { *out << c.name; }

class CashEventsBoundTest : public testing::TestWithParam<BoundCase> {};

TEST_P(CashEventsBoundTest, CallsFromTheSceneNameWhatTheyAre) {
  ListenedGame saved;
  saved.SetBalance(10);
  MoneyShop shop(saved);
  GetParam().call(*shop.cash);
  EXPECT_EQ(saved.Changes(), GetParam().changes);
}

// All cases start from 10. The expected steps show the amounts the shop's manager is set to: 100
// for a click (10 to 110) and 500 for SetCashOverTime (10 to 510). The last two leave the balance
// as it is and so report nothing: adding 0, and taking 11 from 10.
INSTANTIATE_TEST_SUITE_P(
    Calls, CashEventsBoundTest,
    testing::Values(
        BoundCase{"AddCash", [](CashManager& cash) { cash.AddCash(5); }, {{10, 15, "scene_add_cash"}}},
        BoundCase{"ConsumeCash", [](CashManager& cash) { cash.ConsumeCash(4); }, {{10, 6, "scene_consume_cash"}}},
        BoundCase{"AddCashOnClick", [](CashManager& cash) { cash.AddCashOnClick(); }, {{10, 110, "click"}}},
        BoundCase{"SetCashOverTime", [](CashManager& cash) { cash.SetCashOverTime(); }, {{10, 510, "over_time"}}},
        BoundCase{"NothingToAdd", [](CashManager& cash) { cash.AddCash(0); }, {}},
        BoundCase{"TooLittleToTake", [](CashManager& cash) { cash.ConsumeCash(11); }, {}}),
    [](const testing::TestParamInfo<BoundCase>& testCase) { return std::string(testCase.param.name); });

TEST(CashEventsTest, CashGivenEverySecondIsOverTime) {
  ListenedGame saved;
  // Storing a zero keeps the starting grant of 75 out of the list.
  saved.SetBalance(0);
  MoneyShop shop(saved);
  shop.cash->cashUpBySecond = 3;
  shop.cash->StartSequence("GiveCashOverSecond", shop.cash->GiveCashOverSecond());
  // Just past two seconds, so that the payment due at 2 s falls inside the run. Nothing is paid at
  // the start: 0 to 3 after one second, 3 to 6 after two.
  shop.StepFor(2.01f);
  EXPECT_EQ(saved.Changes(), (std::vector<Change>{{0, 3, "over_time"}, {3, 6, "over_time"}}));
}

// The trace tells a write that no report announced by comparing the store with the last
// report: the report must come while the store still holds the balance before.
TEST(CashEventsTest, EachChangeIsToldWhileTheStoreStillHoldsTheBalanceBefore) {
  // Ignores the numbers in the event and reads the store at the moment of the report, which shows
  // whether the new balance has been written yet.
  struct StoreWatcher : EventReporter {
    Preferences* store = nullptr;
    std::vector<std::int32_t> storedAtReport;
    void Report(std::string_view kind, std::initializer_list<EventField>) override {
      if (kind == "cash") storedAtReport.push_back(preference_keys::Read(*store, preference_keys::TotalCash));
    }
  };
  SavedGame saved;
  StoreWatcher watcher;
  watcher.store = &saved.Store();
  // Attached before the shop is built, or the report of the starting grant would be missed.
  saved.services.events = &watcher;
  MoneyShop shop(saved);
  shop.cash->AddCash(5);
  shop.cash->ConsumeCash(30);
  // The store holds 0 when the grant of 75 is told, 75 when 5 is added, and 80 when 30 is taken,
  // which leaves 50.
  EXPECT_EQ(watcher.storedAtReport, (std::vector<std::int32_t>{0, 75, 80}));
  EXPECT_EQ(saved.Balance(), 50);
}

TEST(CashEventsTest, NotesTakenFromAMoneyStackAreCollectedTwoEach) {
  ListenedGame saved;
  saved.SetBalance(10);
  MoneyShop shop(saved);
  ItemStackHolder* stack = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    stack = &shop.scene.CreateObject("MoneyStack").AddComponent<ItemStackHolder>();
    stack->maxStackSize = 10;
    SceneObject& area = shop.scene.CreateObject("CollectZone");
    area.AddComponent<TriggerVolume>().size = {3, 2, 3};
    area.AddComponent<CollectMoneyTrigger>().ItemStackHolder = stack;
  }
  // Three notes worth 2 each take the balance from 10 to 16, with one report for each note rather
  // than one for the sum.
  for (int i = 0; i < 3; ++i) shop.LayNote(*stack);
  shop.Frames(1);
  shop.PlacePlayer({0, 0, 0});
  shop.StepFor(1.0f);
  EXPECT_EQ(saved.Changes(),
            (std::vector<Change>{{10, 12, "note_collected"}, {12, 14, "note_collected"}, {14, 16, "note_collected"}}));
}

TEST(CashEventsTest, NotesSentUpByACashStackAreCashLerpOneEach) {
  ListenedGame saved;
  saved.SetBalance(10);
  MoneyShop shop(saved);
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& pile = shop.scene.CreateObject("NoteStack");
    auto& stack = pile.AddComponent<ItemStackHolder>();
    stack.maxStackSize = 10;
    SceneObject& area = shop.scene.CreateObject("LerpZone");
    area.AddComponent<TriggerVolume>().size = {2, 2, 2};
    area.AddComponent<CashLerpTrigger>().stackHolder = &stack;
    // The notes are children of the pile, which is how the stack comes to hold them. At 1 each,
    // two of them take 10 to 12.
    for (int i = 0; i < 2; ++i) shop.scene.CreateObject("Note", &pile).AddComponent<MoveToTop>();
  }
  shop.Frames(1);
  shop.PlacePlayer({0, 0, 0});
  // The second note leaves half a second after the first, so two seconds cover both.
  shop.StepFor(2.0f);
  EXPECT_EQ(saved.Changes(), (std::vector<Change>{{10, 11, "cash_lerp"}, {11, 12, "cash_lerp"}}));
}

}  // namespace
}  // namespace larkspin
