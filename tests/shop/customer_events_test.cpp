// A customer's visit as the shop tells it: spawned with its demands, served and paid at each
// table, and gone through the exit, every event naming the visit.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "items/item_manager.h"
#include "items/kind_field.h"
#include "platform/services/recording_events.h"
#include "shop_scene.h"

namespace larkspin {
namespace {

using test::Shop;
using test::ShopPlan;
using enum ItemType;

// Reads customer visits back from the recorded events and compares them with what each customer
// asked for. ListenedShop attaches a recorder to the shop and tends it frame by frame, so
// customers are not held up by empty counters. The tests take the demands from the spawn event's
// text, then check the jewels, notes and order of the later events that carry the same visit
// number. The last test starts a customer by hand and cuts its payment short.
struct Wanted {
  std::string kind;
  int quantity = 0;
};

// "Diamond:3,Ring:2", as the spawn event gives a customer's demands.
std::vector<Wanted> ParseDemands(const std::string& text) {
  std::vector<Wanted> demands;
  // For "Diamond:3,Ring:2" the first comma is at 9, giving "Diamond:3" and a new begin of 10. No
  // comma follows, so end becomes 16, the text's length, and begin moves to 17, which ends the
  // loop. An empty text gives no demands.
  std::size_t begin = 0;
  while (begin < text.size()) {
    std::size_t end = text.find(',', begin);
    if (end == std::string::npos) end = text.size();
    const std::string one = text.substr(begin, end - begin);
    const std::size_t colon = one.find(':');
    // A fatal ASSERT cannot be used in a function that returns a value, so a missing colon is only
    // recorded as a failure.
    EXPECT_NE(colon, std::string::npos) << text;
    demands.push_back({one.substr(0, colon), std::stoi(one.substr(colon + 1))});
    begin = end + 1;
  }
  return demands;
}

// Events name a kind by its text, so the kind is found by comparing names. An unknown name fails
// the test and counts as 0.
int ValueOf(const std::string& kind) {
  for (ItemType item : {Diamond, Crown, Ring})
    if (kind == ItemTypeName(item)) return ItemManager::GetCashPackValue(item);
  ADD_FAILURE() << "no kind " << kind;
  return 0;
}

// The shop with a listener, its tables kept stocked and its money stacks emptied as the player
// would.
struct ListenedShop : Shop {
  RecordingEvents events;

  // The listener is attached in the constructor's body, once both the base shop and events exist.
  // Anything the shop tells while being built is not recorded.
  explicit ListenedShop(const ShopPlan& plan) : Shop(plan) { scene.GetServices().events = &events; }

  void Tend() {
    // Each counter is filled up to six jewels and its notes go back to the pool, so a long run
    // neither starves customers nor piles up money.
    for (Table* table : registry->tables) {
      JewelryContainer& counter = *table->Object().GetComponent<JewelryContainer>();
      while (counter.itemStackHold->GetTotalCollectedItems() < 6) AddJewel(table->tableType);
      while (SceneNode* note = counter.moneyCounter->GetRemoveItem()) pool->Return(note->Object());
    }
  }
  // Plays until `count` customers have left, or for at most `limit` seconds.
  void PlayUntilLeft(std::size_t count, float limit) {
    for (float t = 0.0f; t < limit && events.OfKind("customer_left").size() < count; t += test::kFrame) {
      Tend();
      Frames(1);
    }
    // This ASSERT leaves only this function; the calling test goes on after the failure.
    ASSERT_GE(events.OfKind("customer_left").size(), count);
  }
  // This visit's events, in order.
  std::vector<RecordedEvent> Visit(std::int64_t id) const {
    std::vector<RecordedEvent> visit;
    // The prefix is tested first, so the customer number is asked only of customer events.
    for (const RecordedEvent& event : events.Events())
      if (event.kind.starts_with("customer_") && event.Number("customer") == id) visit.push_back(event);
    return visit;
  }
};

TEST(CustomerEventsTest, EachVisitIsSpawnedServedPaidAndLeavesUnderANumberOfItsOwn) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.customerCopies = 1;  // one object per pool name, so the pool name tells the object
  // One on the floor at a time, so that every visit's events follow one another in order.
  plan.demandData = {test::Entry(Diamond, 0.0f, 1.0f, 1.0f)};
  ListenedShop shop(plan);
  shop.PlayUntilLeft(6, 300.0f);

  std::set<std::int64_t> ids;
  std::map<std::string, std::set<std::int64_t>> visitsOfObject;
  for (const RecordedEvent& spawned : shop.events.OfKind("customer_spawned")) {
    const std::int64_t id = spawned.Number("customer");
    EXPECT_TRUE(ids.insert(id).second) << "visit " << id << " spawned twice";
    visitsOfObject[spawned.Text("pool")].insert(id);
    const std::vector<Wanted> demands = ParseDemands(spawned.Text("demands"));
    ASSERT_EQ(demands.size(), 1u) << spawned.Text("demands");
    EXPECT_EQ(demands[0].kind, "Diamond");
    EXPECT_GE(demands[0].quantity, 1);
    EXPECT_LE(demands[0].quantity, 3);

    const std::vector<RecordedEvent> visit = shop.Visit(id);
    // Fewer than four events means the visit had not ended when play stopped. Complete visits must
    // have exactly four.
    if (visit.size() < 4) continue;  // still on the floor
    ASSERT_EQ(visit.size(), 4u);
    EXPECT_EQ(visit[1].kind, "customer_served");
    EXPECT_EQ(visit[1].Text("table"), "Diamond");
    EXPECT_EQ(visit[1].Number("jewels"), demands[0].quantity);
    EXPECT_EQ(visit[2].kind, "customer_paid");
    EXPECT_EQ(visit[2].Text("table"), "Diamond");
    // A diamond is worth 4 notes, so a customer wanting three lays 12.
    EXPECT_EQ(visit[2].Number("notes"), 4 * demands[0].quantity);
    EXPECT_EQ(visit[2].Number("complete"), 1);
    EXPECT_EQ(visit[3].kind, "customer_left");
    EXPECT_EQ(visit[3].Number("jewels"), demands[0].quantity);
  }
  EXPECT_GE(ids.size(), 6u);
  // Visit numbers start at 1. Zero stays free for customers started by hand, as the last test
  // shows.
  EXPECT_EQ(*ids.begin(), 1);
  EXPECT_FALSE(ids.contains(0));
  // At most four objects share at least six visits, so one of them must have served twice, each
  // time under a new number.
  EXPECT_LE(visitsOfObject.size(), 4u);
  bool reused = false;
  for (const auto& [pool, visits] : visitsOfObject) reused = reused || visits.size() > 1;
  EXPECT_TRUE(reused) << "six visits of four customers: one came back under a new number";
}

TEST(CustomerEventsTest, ACustomerWithTwoDemandsIsServedAndPaysAtBothTables) {
  ShopPlan plan;
  plan.tables = {Diamond, Ring};
  plan.customerType = CustomerType::Two;
  plan.demandData = {test::Entry(Diamond, 0.0f, 1000.0f, 1.0f)};
  ListenedShop shop(plan);
  shop.PlayUntilLeft(1, 120.0f);

  const RecordedEvent spawned = shop.events.OfKind("customer_spawned").at(0);
  const std::vector<Wanted> demands = ParseDemands(spawned.Text("demands"));
  ASSERT_EQ(demands.size(), 2u) << spawned.Text("demands");
  EXPECT_EQ(demands[0].kind, "Diamond");
  EXPECT_EQ(demands[1].kind, "Ring");
  std::vector<std::string> kinds;
  std::int64_t carried = 0;
  for (const RecordedEvent& event : shop.Visit(spawned.Number("customer"))) {
    kinds.push_back(event.kind);
    if (event.kind == "customer_served") {
      // The table named in the event picks the demand to compare with: the diamond table answers
      // for the first, the other for the second.
      const Wanted& wanted = demands[event.Text("table") == "Diamond" ? 0 : 1];
      EXPECT_EQ(event.Number("jewels"), wanted.quantity) << event.Text("table");
      carried += event.Number("jewels");
    } else if (event.kind == "customer_paid") {
      const Wanted& wanted = demands[event.Text("table") == "Diamond" ? 0 : 1];
      EXPECT_EQ(event.Number("notes"), ValueOf(wanted.kind) * wanted.quantity) << event.Text("table");
    } else if (event.kind == "customer_left") {
      // The leaving event gives the sum over both tables: three diamonds and two rings would make
      // 5.
      EXPECT_EQ(event.Number("jewels"), carried);
    }
  }
  // The order matters too: the payment at the first table is told before the second table serves.
  EXPECT_EQ(kinds, (std::vector<std::string>{"customer_spawned", "customer_served", "customer_paid",
                                             "customer_served", "customer_paid", "customer_left"}));
}

TEST(CustomerEventsTest, APaymentCutShortIsToldWithTheNotesLaidSoFar) {
  ShopPlan plan;
  plan.tables = {Ring};
  ListenedShop shop(plan);
  CustomerController& customer = shop.StartCustomer(Ring, 3);
  JewelryContainer& table = shop.TableOf(Ring);
  // The full price is 21 notes, so stopping at 5 leaves the payment unfinished.
  ASSERT_GE(shop.RunUntil([&] { return Shop::Notes(table) == 5; }), 0.0f);
  customer.Object().SetActive(false);  // off the floor in the middle of paying
  shop.Frames(2);

  const std::vector<RecordedEvent> paid = shop.events.OfKind("customer_paid");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].Number("customer"), 0) << "a customer started by hand has no visit number";
  EXPECT_EQ(paid[0].Text("table"), "Ring");
  EXPECT_EQ(paid[0].Number("notes"), 5);
  // Zero marks a payment cut short, while the notes field still gives the five already laid.
  EXPECT_EQ(paid[0].Number("complete"), 0);
  EXPECT_TRUE(shop.events.OfKind("customer_spawned").empty());
}

}  // namespace
}  // namespace larkspin
