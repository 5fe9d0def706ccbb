// A table serving several customers in turn, on paths shaped like the shop's: each customer walks
// up the table's lane, stops at the table, and comes back down the same lane, so that arriving and
// leaving customers cross. Every customer gets its whole demand, pays for it once, and stands still
// at the table until the table lets it go.
#include "shop/jewelry_container.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/services/recording_events.h"
#include "shop_scene.h"

namespace larkspin {
namespace {

using test::Shop;
using test::ShopPlan;
using test::Wants;
using enum ItemType;

constexpr int kRingValue = 7;
constexpr int kCrownValue = 5;

// Up the lane into the table and back out the same way, then along the outer way to the exit.
WaypointPath& Spur(Shop& shop, ItemType kind) {
  auto& path = shop.scene.CreateObject("Spur").AddComponent<WaypointPath>();
  const float z = test::Lane(kind);
  path.points = {{test::kTableX, 0.0f, test::kOuterZ},
                 {test::kTableX, 0.0f, z},
                 {test::kTableX, 0.0f, test::kOuterZ},
                 {test::kExitX + 2.0f, 0.0f, test::kOuterZ}};
  return path;
}

ShopPlan OneTable(ItemType kind, int jewels) {
  ShopPlan plan;
  plan.tables = {kind};
  plan.jewelsPerTable = jewels;
  return plan;
}

// What a test sees of each customer as the scene runs.
struct Watched {
  CustomerController* customer = nullptr;
  int mostCarried = 0;
  float firstJewelAt = -1.0f;
  float letGoAt = -1.0f;
  bool held = false;
  Vec3 heldAt{0.0f};
  float movedWhileHeld = 0.0f;  // farthest from where it stopped, while the table held it
};

class Watcher {
 public:
  Watcher(Shop& shop, const JewelryContainer& table) : shop_(shop), table_(table) {}

  void Add(CustomerController& customer) { watched_.push_back({&customer}); }
  // One frame, then a look at every customer still on the floor.
  void Frame() {
    shop_.Frames(1);
    for (Watched& w : watched_) {
      if (!w.customer->Object().ActiveSelf()) continue;
      const int carried = Shop::Carried(*w.customer);
      if (carried > 0 && w.firstJewelAt < 0.0f) w.firstJewelAt = shop_.scene.Time();
      w.mostCarried = std::max(w.mostCarried, carried);
      const bool heldNow = w.customer->HeldBy() == &table_;
      const Vec3 at = w.customer->Node().Position();
      if (heldNow && !w.held) w.heldAt = at;
      if (heldNow) w.movedWhileHeld = std::max(w.movedWhileHeld, Distance(at, w.heldAt));
      if (!heldNow && w.held) w.letGoAt = shop_.scene.Time();
      w.held = heldNow;
    }
  }
  bool AllInPool() const {
    for (const Watched& w : watched_)
      if (!shop_.InPool(*w.customer)) return false;
    return true;
  }
  void RunUntilAllInPool(float limit) {
    for (float t = 0.0f; t < limit && !AllInPool(); t += test::kFrame) Frame();
    ASSERT_TRUE(AllInPool());
  }
  const std::vector<Watched>& Customers() const { return watched_; }

 private:
  Shop& shop_;
  const JewelryContainer& table_;
  std::vector<Watched> watched_;
};

struct ArrivalCase {
  const char* name;
  std::vector<int> rings;  // each customer's demand, in the order they set off
  float apart;             // seconds between two customers setting off
  bool queueing;           // whether their queueing volumes are switched on as usual
};

// A customer set off whose queueing volume stays off, as for a customer fresh from the pool in
// its first two seconds: nothing stops it before the table.
CustomerController& StartUnqueued(Shop& shop, ItemType kind, int count, WaypointPath& path) {
  CustomerController& customer = shop.StartCustomer({Wants(kind, count)}, &path);
  customer.CancelInvoke("ColliderEnabled");
  return customer;
}

class TableServiceTest : public testing::TestWithParam<ArrivalCase> {};

TEST_P(TableServiceTest, EachCustomerIsServedInTurnStandsStillAndPaysForWhatItGot) {
  const ArrivalCase& c = GetParam();
  Shop shop(OneTable(Ring, 12));
  JewelryContainer& table = shop.TableOf(Ring);
  WaypointPath& spur = Spur(shop, Ring);
  Watcher watcher(shop, table);
  int wanted = 0;
  for (int rings : c.rings) {
    watcher.Add(c.queueing ? shop.StartCustomer({Wants(Ring, rings)}, &spur) : StartUnqueued(shop, Ring, rings, spur));
    wanted += rings;
    for (float t = 0.0f; t < c.apart; t += test::kFrame) watcher.Frame();
  }
  watcher.RunUntilAllInPool(120.0f);

  EXPECT_EQ(Shop::Notes(table), kRingValue * wanted);
  EXPECT_EQ(table.itemStackHold->GetTotalCollectedItems(), 12 - wanted);
  const std::vector<Watched>& seen = watcher.Customers();
  for (std::size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE("customer " + std::to_string(i));
    EXPECT_EQ(seen[i].mostCarried, c.rings[i]);
    EXPECT_EQ(seen[i].customer->PaymentsCompleted(), 1u);
    EXPECT_LT(seen[i].movedWhileHeld, 1e-4f) << "walked while the table held it";
    if (i == 0) continue;
    // Served after the one before it has been let go, never alongside it.
    EXPECT_GE(seen[i].firstJewelAt, seen[i - 1].letGoAt);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, TableServiceTest,
    testing::Values(
        // Nothing queues them: the later ones walk into the table and wait there.
        ArrivalCase{"TwoAtOnce", {3, 2}, 0.4f, false},
        ArrivalCase{"ThreeAtOnce", {3, 1, 2}, 0.4f, false},
        ArrivalCase{"SecondArrivesMidService", {3, 3}, 2.5f, false},
        // Queued in the lane, the one behind walks up as the one ahead comes back down past it.
        ArrivalCase{"TwoQueuedInTheLane", {3, 3}, 0.4f, true},
        ArrivalCase{"ThreeQueuedInTheLane", {2, 3, 1}, 2.2f, true}),
    [](const testing::TestParamInfo<ArrivalCase>& param) { return std::string(param.param.name); });

enum class Leaver { TheOneServed, TheOneWaiting };

class TableLeaverTest : public testing::TestWithParam<Leaver> {};

// Sent back to the pool in the middle of the visit, as if it had never come.
TEST_P(TableLeaverTest, NothingMoreIsHandedToACustomerThatLeftTheFloor) {
  Shop shop(OneTable(Ring, 10));
  JewelryContainer& table = shop.TableOf(Ring);
  WaypointPath& spur = Spur(shop, Ring);
  Watcher watcher(shop, table);
  const std::vector<int> rings{3, 2, 1};
  std::vector<CustomerController*> customers;
  for (int wanted : rings) {
    customers.push_back(&StartUnqueued(shop, Ring, wanted, spur));
    watcher.Add(*customers.back());
    for (int i = 0; i < 20; ++i) watcher.Frame();
  }
  ASSERT_GE(shop.RunUntil([&] { return Shop::Carried(*customers[0]) == 1 && customers[1]->HeldBy() == &table; }),
            0.0f);
  const std::size_t gone = GetParam() == Leaver::TheOneServed ? 0 : 1;
  const int carriedWhenGone = Shop::Carried(*customers[gone]);
  shop.pool->Return(customers[gone]->Object());

  watcher.RunUntilAllInPool(120.0f);
  int handed = 0;
  for (std::size_t i = 0; i < customers.size(); ++i) {
    SCOPED_TRACE("customer " + std::to_string(i));
    if (i == gone) {
      EXPECT_EQ(Shop::Carried(*customers[i]), carriedWhenGone);
      EXPECT_EQ(customers[i]->PaymentsCompleted(), 0u);
      handed += carriedWhenGone;
      continue;
    }
    EXPECT_EQ(watcher.Customers()[i].mostCarried, rings[i]);
    handed += rings[i];
  }
  EXPECT_EQ(table.itemStackHold->GetTotalCollectedItems(), 10 - handed);
  EXPECT_EQ(Shop::Notes(table), kRingValue * (handed - carriedWhenGone));
  EXPECT_EQ(table.customer, nullptr);
  EXPECT_EQ(table.Waiting(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Leavers, TableLeaverTest, testing::Values(Leaver::TheOneServed, Leaver::TheOneWaiting),
                         [](const testing::TestParamInfo<Leaver>& param) {
                           return param.param == Leaver::TheOneServed ? "TheOneServed" : "TheOneWaiting";
                         });

// The exit moved close to the table, as in the shop, where the walk out from the crown table is
// shorter than a payment of three crowns.
struct ExitCase {
  const char* name;
  float exitPastTheLane;  // metres along the outer way from the table's lane to the exit
};

class ShortWalkOutTest : public testing::TestWithParam<ExitCase> {};

// The rest of the notes are laid at once at the exit.
TEST_P(ShortWalkOutTest, AThreeCrownPaymentIsLaidInFullAndGivesThePlaceBackOnce) {
  ShopPlan plan = OneTable(Crown, 6);
  plan.demandData = {test::Entry(Crown, 0.0f, 1.0f, 1.0f)};
  Shop shop(plan);
  RecordingEvents events;
  shop.scene.GetServices().events = &events;
  shop.exit->Node().SetPosition({test::kTableX + GetParam().exitPastTheLane, 0.0f, test::kOuterZ});
  shop.waypoints->ToCrown = &Spur(shop, Crown);
  JewelryContainer& table = shop.TableOf(Crown);

  ASSERT_GE(shop.RunUntil([&] { return !shop.spawner->activeCustomers.empty(); }), 0.0f);
  CustomerController& customer = *shop.spawner->activeCustomers.front();
  customer.demand[0].ItemQuantity = 3;
  const std::int32_t visit = customer.VisitId();
  float fewestOnFloor = 1.0f;
  const float left = shop.RunUntil([&] {
    fewestOnFloor = std::min(fewestOnFloor, shop.spawner->demandData[0].OnScreenActive);
    return !customer.Object().ActiveSelf() || customer.VisitId() != visit;
  });
  ASSERT_GE(left, 0.0f);
  EXPECT_EQ(Shop::Notes(table), 3 * kCrownValue);
  std::vector<RecordedEvent> paid = events.OfKind("customer_paid");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_EQ(paid[0].Number("notes"), 3 * kCrownValue);
  EXPECT_EQ(paid[0].Number("complete"), 1);

  // The place came back once: the next customer comes, and the count is that of the customers
  // on the floor, never below zero.
  ASSERT_GE(shop.RunUntil([&] {
    fewestOnFloor = std::min(fewestOnFloor, shop.spawner->demandData[0].OnScreenActive);
    return events.OfKind("customer_spawned").size() == 2;
  }),
            0.0f);
  shop.Seconds(1.0f);
  EXPECT_GE(fewestOnFloor, 0.0f);
  EXPECT_EQ(shop.spawner->activeCustomers.size(), 1u);
  EXPECT_EQ(shop.spawner->demandData[0].OnScreenActive, 1.0f);
  EXPECT_EQ(Shop::Notes(table), 3 * kCrownValue);
}

INSTANTIATE_TEST_SUITE_P(
    Exits, ShortWalkOutTest,
    testing::Values(ExitCase{"BeforeTheFirstNote", 0.9f}, ExitCase{"HalfwayThroughTheNotes", 4.5f},
                    ExitCase{"AfterTheLastNote", 20.0f}),
    [](const testing::TestParamInfo<ExitCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
