// A display table serving customers: the pace of the jewels, waiting at an empty table, the
// payment, and a second customer taking over.
#include "shop/jewelry_container.h"

#include <gtest/gtest.h>

#include <cmath>

#include "shop_scene.h"

namespace larkspin {
namespace {

using test::kFrame;
using test::Shop;
using test::ShopPlan;
using test::Wants;
using enum ItemType;

constexpr float kSlack = 1e-3f;
// The table's default pace of 1.6 s, in frames of the test.
constexpr int kTick = 80;

ShopPlan TablesOf(std::vector<ItemType> kinds, int jewels = 6) {
  ShopPlan plan;
  plan.tables = std::move(kinds);
  plan.jewelsPerTable = jewels;
  return plan;
}

testing::AssertionResult Within(float actual, float expected, float late = kFrame) {
  if (actual >= expected - kSlack && actual <= expected + late + kSlack) return testing::AssertionSuccess();
  return testing::AssertionFailure() << actual << " is not within [" << expected << ", " << expected + late << "]";
}

TEST(JewelryContainerTest, HandsOneJewelPerIntervalThenTheCustomerWalksOnAndPays) {
  Shop shop(TablesOf({Ring}));
  JewelryContainer& table = shop.TableOf(Ring);
  EXPECT_FLOAT_EQ(table.waitInItem, 1.6f);
  EXPECT_FLOAT_EQ(table.counterWaitTime, 0.0f);
  CustomerController& customer = shop.StartCustomer(Ring, 3);

  const float arrived = shop.RunUntil([&] { return Shop::IsPaused(customer); });
  ASSERT_GE(arrived, 0.0f);
  EXPECT_EQ(table.customer, &customer);
  EXPECT_EQ(Shop::Carried(customer), 1);
  EXPECT_TRUE(Within(shop.RunUntil([&] { return Shop::Carried(customer) == 2; }), arrived + 1.6f, 0.0f));
  EXPECT_TRUE(Within(shop.RunUntil([&] { return Shop::Carried(customer) == 3; }), arrived + 3.2f, 0.0f));
  // One more interval to see the demand met, then the counter wait of 0 s, a frame.
  const float walkedOn = shop.RunUntil([&] { return !Shop::IsPaused(customer); });
  EXPECT_TRUE(Within(walkedOn, arrived + 4.8f));
  EXPECT_EQ(Shop::Notes(table), 0);
  const float leftFrom = customer.Node().Position().x;

  const float firstNote = shop.RunUntil([&] { return Shop::Notes(table) == 1; });
  EXPECT_TRUE(Within(firstNote, walkedOn + 1.6f + 0.2f));
  EXPECT_GT(customer.Node().Position().x, leftFrom + 1.0f);  // it pays while it walks on
  // Known fault: the notes pay for the demand just handed over; three rings are worth 21.
  EXPECT_TRUE(Within(shop.RunUntil([&] { return Shop::Notes(table) == 21; }), firstNote + 2.0f));
  shop.Seconds(1.0f);
  EXPECT_EQ(Shop::Notes(table), 21);
  EXPECT_EQ(table.itemStackHold->GetTotalCollectedItems(), 3);
}

TEST(JewelryContainerTest, AnEmptyTableKeepsTheCustomerWaitingAndAJewelInFlightIsPassedOn) {
  Shop shop(TablesOf({Ring}, 1));
  CustomerController& customer = shop.StartCustomer(Ring, 3);
  ASSERT_GE(shop.RunUntil([&] { return Shop::IsPaused(customer); }), 0.0f);
  EXPECT_EQ(Shop::Carried(customer), 1);

  shop.Frames(kTick + 20);
  EXPECT_EQ(Shop::Carried(customer), 1);
  EXPECT_TRUE(Shop::IsPaused(customer));
  shop.AddJewel(Ring);
  shop.Frames(kTick - 21);
  EXPECT_EQ(Shop::Carried(customer), 1);  // landed, but taken only at the next tick
  shop.Frames(1);
  EXPECT_EQ(Shop::Carried(customer), 2);

  shop.Frames(kTick - 2);
  ItemCollectable& flying = shop.AddJewel(Ring);
  shop.Frames(1);
  ASSERT_TRUE(flying.lerping);
  shop.Frames(1);
  EXPECT_EQ(Shop::Carried(customer), 3);
  EXPECT_EQ(flying.Node().Parent(), &customer.itemStack->Node());
  shop.Frames(10);
  EXPECT_FALSE(flying.lerping);
  EXPECT_TRUE(test::Near(flying.Node().LocalPosition(), 2.0f * customer.itemStack->itemOffset));
  EXPECT_EQ(shop.TableOf(Ring).itemStackHold->GetTotalCollectedItems(), 0);
  EXPECT_GE(shop.RunUntil([&] { return !Shop::IsPaused(customer); }, 2.0f), 0.0f);
}

TEST(JewelryContainerTest, ACustomerThatWantsNothingWalksStraightOn) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 0);
  const float arrived = shop.RunUntil([&] { return customer.tempDemand == 1; });
  ASSERT_GE(arrived, 0.0f);
  EXPECT_TRUE(Within(shop.RunUntil([&] { return !Shop::IsPaused(customer); }), arrived));
  EXPECT_EQ(Shop::Carried(customer), 0);
  ASSERT_GE(shop.RunUntil([&] { return customer.PaymentsCompleted() == 1; }), 0.0f);
  EXPECT_EQ(Shop::Notes(shop.TableOf(Ring)), 0);
}

TEST(JewelryContainerTest, AFullCustomerLeavesTheJewelOnTheTableButTheCountStillDrops) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 2);
  customer.itemStack->maxStackSize = 1;
  const float arrived = shop.RunUntil([&] { return Shop::IsPaused(customer); });
  ASSERT_GE(arrived, 0.0f);
  EXPECT_TRUE(Within(shop.RunUntil([&] { return !Shop::IsPaused(customer); }), arrived + 3.2f));
  EXPECT_EQ(Shop::Carried(customer), 1);
  EXPECT_EQ(shop.TableOf(Ring).itemStackHold->GetTotalCollectedItems(), 5);
}

// Known fault: the newcomer used to take over the table, and every running sequence served it.
TEST(JewelryContainerTest, ASecondCustomerWalkingInWaitsUntilTheFirstIsLetGo) {
  Shop shop(TablesOf({Ring}));
  JewelryContainer& table = shop.TableOf(Ring);
  CustomerController& first = shop.StartCustomer(Ring, 3);
  shop.Seconds(2.5f);
  // Wanting another kind, it walks through the queue up to the table.
  CustomerController& second = shop.StartCustomer({Wants(Diamond, 2)}, shop.waypoints->ToRing);
  ASSERT_GE(shop.RunUntil([&] { return second.HeldBy() == &table; }), 0.0f);
  EXPECT_EQ(table.customer, &first);
  EXPECT_EQ(Shop::Carried(second), 0);
  EXPECT_TRUE(Shop::IsPaused(second));

  ASSERT_GE(shop.RunUntil([&] { return Shop::Carried(first) == 3; }), 0.0f);
  shop.Frames(1);
  EXPECT_EQ(Shop::Carried(second), 0);
  // Its turn comes as the first is let go: one jewel at once, the next a tick later.
  const float firstLetGo = shop.RunUntil([&] { return !Shop::IsPaused(first); });
  ASSERT_GE(firstLetGo, 0.0f);
  EXPECT_EQ(Shop::Carried(second), 1);
  EXPECT_TRUE(Within(shop.RunUntil([&] { return Shop::Carried(second) == 2; }), firstLetGo + 1.6f, 0.0f));
  ASSERT_GE(shop.RunUntil([&] { return shop.InPool(first) && shop.InPool(second); }), 0.0f);
  EXPECT_EQ(Shop::Notes(table), 7 * 3 + 7 * 2);
  EXPECT_EQ(table.itemStackHold->GetTotalCollectedItems(), 1);
}

struct PaymentCase {
  const char* name;
  std::vector<Demand> demands;
  int diamondNotes;
  int ringNotes;
};

class PayCashTest : public testing::TestWithParam<PaymentCase> {};

// Known fault: each table is paid the value of the demand handed over there.
TEST_P(PayCashTest, EachTableIsPaidForTheJewelsItHandedOver) {
  const PaymentCase& c = GetParam();
  Shop shop(TablesOf({Diamond, Ring}));
  WaypointPath* path = c.demands.size() == 2 ? shop.waypoints->AssignPath(c.demands[0].ItemName, c.demands[1].ItemName)
                                             : shop.waypoints->AssignPath(c.demands[0].ItemName);
  CustomerController& customer = shop.StartCustomer(c.demands, path);
  ASSERT_GE(shop.RunUntil([&] { return shop.InPool(customer); }), 0.0f);
  EXPECT_EQ(Shop::Notes(shop.TableOf(Diamond)), c.diamondNotes);
  EXPECT_EQ(Shop::Notes(shop.TableOf(Ring)), c.ringNotes);
  EXPECT_EQ(customer.PaymentsCompleted(), c.demands.size());
}

INSTANTIATE_TEST_SUITE_P(
    Demands, PayCashTest,
    testing::Values(PaymentCase{"TwoDiamondsThenARing", {Wants(Diamond, 2), Wants(Ring, 1)}, 8, 7},
                    PaymentCase{"ARingThenTwoDiamonds", {Wants(Ring, 1), Wants(Diamond, 2)}, 8, 7},
                    PaymentCase{"ThreeRings", {Wants(Ring, 3)}, 0, 21}),
    [](const testing::TestParamInfo<PaymentCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
