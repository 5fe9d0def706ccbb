// A customer's own state through its visit: poses, panel, demand queries, the exit.
#include "shop/customer_controller.h"

#include <gtest/gtest.h>

#include "shop_scene.h"

namespace larkspin {
namespace {

using test::kFrame;
using test::Shop;
using test::ShopPlan;
using test::Wants;
using enum ItemType;

// Follows single customers through a small shop and checks the state they carry: pose, pause,
// panel text and height, demand index, pool membership and payment effect. Each test picks its
// tables, starts a customer and plays until a visible condition marks the next stage, so the order
// of the waits is the order of the visit. Customers are pooled, so several tests check what must
// be reset or freed before an object serves another visit.
ShopPlan TablesOf(std::vector<ItemType> kinds) {
  ShopPlan plan;
  plan.tables = std::move(kinds);
  return plan;
}

// World height, so it equals the panel's own offset only while the customer stands on a floor at
// height zero.
float PanelHeight(const CustomerController& customer) { return customer.transformation->Node().Position().y; }

TEST(CustomerControllerTest, PosesFollowTheVisitFromWalkingInToLeaving) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 2);
  EXPECT_EQ(Shop::Pose(customer), test::kWalk);
  EXPECT_FALSE(Shop::IsHolding(customer));

  ASSERT_GE(shop.RunUntil([&] { return Shop::IsPaused(customer); }), 0.0f);
  EXPECT_EQ(Shop::Pose(customer), test::kIdle);
  EXPECT_TRUE(Shop::IsHolding(customer));  // the first jewel came on arrival
  EXPECT_FALSE(customer.isFirstTime);

  // The pause ends with the jewels still in hand, so walking out differs from walking in by the
  // holding flag alone.
  ASSERT_GE(shop.RunUntil([&] { return !Shop::IsPaused(customer); }), 0.0f);
  EXPECT_EQ(Shop::Pose(customer), test::kWalk);
  EXPECT_TRUE(Shop::IsHolding(customer));

  // Going inactive marks the exit. By then the demand index, the carried jewels and the first-time
  // flag must be back at their starting values, since the same object is handed out again.
  ASSERT_GE(shop.RunUntil([&] { return !customer.Object().ActiveSelf(); }), 0.0f);
  EXPECT_EQ(Shop::Pose(customer), test::kIdle);
  EXPECT_FALSE(Shop::IsHolding(customer));
  EXPECT_TRUE(customer.isFirstTime);
  EXPECT_EQ(customer.totalDemand, 0);
  EXPECT_EQ(Shop::Carried(customer), 0);
  EXPECT_FALSE(shop.InPool(customer));  // sent back half a second later
  shop.Seconds(CustomerController::kReturnDelay);
  EXPECT_TRUE(shop.InPool(customer));
}

TEST(CustomerControllerTest, AOneDemandCustomerPastItsTableClampsBackToItsOnlyDemand) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 2);
  // tempDemand has moved to 1 although the only demand is at index 0, so the panel must go on
  // showing the finished demand.
  ASSERT_GE(shop.RunUntil([&] { return customer.tempDemand == 1 && !Shop::IsPaused(customer); }), 0.0f);
  EXPECT_EQ(customer.quantity->text, "2/2");
  EXPECT_EQ(customer.Name->text, "Ring");
  EXPECT_TRUE(customer.demand[0].demandFulfilled);

  // totalDemand works as an index here. At 1 it is one past the end; the query answers for index 0
  // and also writes 0 back, which is why the value is set anew before each of the next queries.
  EXPECT_EQ(customer.totalDemand, 1);
  EXPECT_EQ(customer.GetRequirement(), 2);
  EXPECT_EQ(customer.totalDemand, 0);
  customer.totalDemand = 1;
  EXPECT_EQ(customer.GetRuqirementName(), Ring);
  EXPECT_EQ(customer.totalDemand, 0);
  customer.totalDemand = 5;
  // Two rings at 7 notes each give 14, even from an index far past the end.
  EXPECT_EQ(customer.GetCashAmount(), 14);
  EXPECT_EQ(customer.totalDemand, 0);
  customer.totalDemand = -2;
  // A negative index is clamped upwards: -2 becomes 0, the demand for two rings.
  EXPECT_EQ(customer.GetCurrentDemand().ItemQuantity, 2);
  EXPECT_EQ(customer.totalDemand, 0);

  ASSERT_GE(shop.RunUntil([&] { return customer.PaymentsCompleted() == 1; }), 0.0f);
  // One more frame lets anything that follows the payment redraw the panel before the text is read
  // again.
  shop.Frames(1);
  EXPECT_EQ(customer.quantity->text, "2/2");
}

// Known fault: the label was drawn before the count was cleared, so after two diamonds the panel
// read "2/1" for the ring.
TEST(CustomerControllerTest, ATwoDemandPanelSwitchesToTheSecondDemandWithACountOfZero) {
  Shop shop(TablesOf({Diamond, Ring}));
  // Paid before the ring table is reached, so that the count shown is the cleared one.
  shop.TableOf(Diamond).waitInItem = 0.5f;
  Demand diamonds = Wants(Diamond, 2);
  diamonds.demandSprite = "diamond-icon";
  Demand ring = Wants(Ring, 1);
  ring.demandSprite = "ring-icon";
  // The path must visit the tables in the order of the demands, because the second demand becomes
  // current only after the first is served.
  CustomerController& customer = shop.StartCustomer({diamonds, ring}, shop.waypoints->DiamondToRing);
  EXPECT_EQ(customer.quantity->text, "0/2");
  EXPECT_EQ(customer.Name->text, "Diamond");
  EXPECT_EQ(customer.demandImg->sprite, "diamond-icon");

  ASSERT_GE(shop.RunUntil([&] { return customer.tempDemand == 1 && !Shop::IsPaused(customer); }), 0.0f);
  EXPECT_EQ(customer.quantity->text, "0/1");
  EXPECT_EQ(customer.Name->text, "Ring");
  EXPECT_EQ(customer.demandImg->sprite, "ring-icon");

  // The first payment ends while the customer is on its way to the ring table. Its completion must
  // not disturb the label, which already belongs to the second demand.
  ASSERT_GE(shop.RunUntil([&] { return customer.PaymentsCompleted() == 1; }), 0.0f);
  shop.Frames(1);
  EXPECT_EQ(customer.quantity->text, "0/1");
  EXPECT_EQ(customer.Name->text, "Ring");
}

TEST(CustomerControllerTest, ThePanelRisesWithEveryJewelAndComesBackDownAtTheExit) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 3);
  const float start = PanelHeight(customer);
  EXPECT_FLOAT_EQ(start, test::kPanelHeight.y);
  ASSERT_GE(shop.RunUntil([&] { return Shop::Carried(customer) == 1; }), 0.0f);
  // Each jewel lifts the panel by 0.5, so three carried jewels put it 1.5 above the start.
  EXPECT_FLOAT_EQ(PanelHeight(customer), start + 0.5f);
  ASSERT_GE(shop.RunUntil([&] { return Shop::Carried(customer) == 3; }), 0.0f);
  EXPECT_FLOAT_EQ(PanelHeight(customer), start + 1.5f);

  ASSERT_GE(shop.RunUntil([&] { return !customer.Object().ActiveSelf(); }), 0.0f);
  EXPECT_FLOAT_EQ(PanelHeight(customer), start);
}

TEST(CustomerControllerTest, TheExitLetsACustomerThroughBeforeItsFirstTable) {
  Shop shop(TablesOf({}));
  auto& straight = shop.scene.CreateObject("Straight").AddComponent<WaypointPath>();
  // The only waypoint lies 5 beyond the exit, so the customer has to cross the exit to reach it.
  straight.points = {{test::kExitX + 5.0f, 0.0f, test::kOuterZ}};
  CustomerController& customer = shop.StartCustomer({Wants(Ring, 1)}, &straight);
  ASSERT_GE(shop.RunUntil([&] { return customer.Node().Position().x > test::kExitX + 2.0f; }), 0.0f);
  EXPECT_TRUE(customer.Object().ActiveSelf());
  EXPECT_TRUE(customer.isFirstTime);
}

TEST(CustomerControllerTest, TheQueueingVolumeIsSwitchedOnTwoSecondsAfterTheStart) {
  Shop shop(TablesOf({Ring}));
  CustomerController& customer = shop.StartCustomer(Ring, 1);
  shop.Seconds(CustomerController::kCheckerDelay - 0.1f);
  EXPECT_FALSE(Shop::CheckerVolume(customer).Enabled());
  // The added frame covers a delay that runs out between two frames.
  shop.Seconds(0.1f + kFrame);
  EXPECT_TRUE(Shop::CheckerVolume(customer).Enabled());
}

// Known fault: the exit's delayed send-back used to take the customer off the floor even when
// the pool had handed it out again meanwhile.
TEST(CustomerControllerTest, ACustomerHandedOutAgainBeforeItsSendBackStaysOnTheFloor) {
  ShopPlan plan = TablesOf({Ring});
  // With a single copy the next start has to reuse the same object, which the address check below
  // confirms.
  plan.customerCopies = 1;
  Shop shop(plan);
  CustomerController& first = shop.StartCustomer(Ring, 1);
  ASSERT_GE(shop.RunUntil([&] { return !first.Object().ActiveSelf(); }), 0.0f);
  // Only half the delay has passed, so the first visit's send-back is still pending when the
  // object is handed out again.
  shop.Seconds(CustomerController::kReturnDelay / 2.0f);

  CustomerController& again = shop.StartCustomer(Ring, 1);
  ASSERT_EQ(&again, &first);
  // Twice the delay runs well past the moment at which the old send-back falls due.
  shop.Seconds(2.0f * CustomerController::kReturnDelay);
  EXPECT_TRUE(again.Object().ActiveSelf());
  EXPECT_FALSE(Shop::IsPaused(again));
  ASSERT_GE(shop.RunUntil([&] { return Shop::Carried(again) == 1; }), 0.0f);
}

// Known fault: a payment cut short by the exit left its effect switched on for good, so every
// such customer took one more copy from the pool for the rest of the game.
TEST(CustomerControllerTest, APaymentCutShortStillFreesItsEffectForThePool) {
  Shop shop(TablesOf({Ring}));
  JewelryContainer& table = shop.TableOf(Ring);
  CustomerController& paid = shop.StartCustomer(Ring, 1);
  ASSERT_GE(shop.RunUntil([&] { return Shop::Notes(table) == 1; }), 0.0f);
  EXPECT_EQ(shop.pool->InUseCount("DollarbillBlast"), 1);
  ASSERT_GE(shop.RunUntil([&] { return paid.PaymentsCompleted() == 1; }), 0.0f);
  EXPECT_EQ(shop.pool->InUseCount("DollarbillBlast"), 0);

  for (int visit = 0; visit < 3; ++visit) {
    while (SceneNode* note = table.moneyCounter->GetRemoveItem()) shop.pool->Return(note->Object());
    // Three jewels are added for each visit, so the customer can be fully served and start paying.
    for (int jewel = 0; jewel < 3; ++jewel) shop.AddJewel(Ring);
    CustomerController& cut = shop.StartCustomer(Ring, 3);
    // Three rings cost 21 notes, so at 5 the payment is still running and its effect is in use.
    ASSERT_GE(shop.RunUntil([&] { return Shop::Notes(table) == 5; }), 0.0f);
    EXPECT_EQ(shop.pool->InUseCount("DollarbillBlast"), 1);
    cut.Object().SetActive(false);  // off the floor in the middle of paying
    EXPECT_EQ(shop.pool->InUseCount("DollarbillBlast"), 0);
  }
  // Three effects left in use would have needed at least three copies. Freed each time, they fit
  // in two.
  EXPECT_EQ(shop.pool->CopyCount("DollarbillBlast"), 2);
}

}  // namespace
}  // namespace larkspin
