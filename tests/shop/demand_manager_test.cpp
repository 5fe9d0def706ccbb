// The spawner: when customers come, which customers, what they want and which way they walk.
#include "shop/demand_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "shop_scene.h"

namespace larkspin {
namespace {

using test::Entry;
using test::kFrame;
using test::Shop;
using test::ShopPlan;
using enum ItemType;

// Times here are sums of float frames, so comparisons need a little room for rounding: a twentieth
// of a 0.02 s frame.
constexpr float kSlack = 1e-3f;

// The index is a place in plan.demandData, which Shop hands to the spawner in the same order. The
// plan must have entries, since without them shop.spawner stays null. The count is a float that
// moves by whole steps, so the tests compare it exactly.
float OnFloor(const Shop& shop, std::size_t entry) { return shop.spawner->demandData[entry].OnScreenActive; }

// Three kinds open from the start: entry i waits 0.1 s for the registry, i seconds of stagger,
// then its own first delay.
TEST(DemandManagerTest, EachEntrysFirstCustomerComesAfterTheRegistryWaitItsStaggerAndItsDelay) {
  ShopPlan plan;
  plan.tables = {Diamond, Crown, Ring};
  plan.demandData = {Entry(Diamond, 0.5f, 100.0f, 1.0f), Entry(Crown, 2.0f, 100.0f, 1.0f),
                     Entry(Ring, 0.3f, 100.0f, 1.0f)};
  Shop shop(plan);
  // Taken after the constructor, whose ten frames for landing jewels run before the spawner
  // exists, so this is where the spawner's waits begin.
  const float created = shop.scene.Time();
  // These come to 0.6 s, 3.1 s and 2.4 s. The ring entry overtakes the crown entry, so the list at
  // the end is Diamond, Ring, Crown and not the order of the entries.
  const float expected[] = {0.1f + 0.5f, 0.1f + 1.0f + 2.0f, 0.1f + 2.0f + 0.3f};
  float seen[] = {-1.0f, -1.0f, -1.0f};
  while (shop.scene.Time() - created < 4.0f) {
    shop.Frames(1);
    for (std::size_t i = 0; i < 3; ++i)
      if (seen[i] < 0.0f && OnFloor(shop, i) > 0.0f) seen[i] = shop.scene.Time() - created;
  }
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_GE(seen[i], expected[i] - kSlack) << "entry " << i;
    EXPECT_LE(seen[i], expected[i] + kFrame + kSlack) << "entry " << i;
  }
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 3u);
  EXPECT_EQ(shop.spawner->activeCustomers[0]->demand[0].ItemName, Diamond);
  EXPECT_EQ(shop.spawner->activeCustomers[1]->demand[0].ItemName, Ring);
  EXPECT_EQ(shop.spawner->activeCustomers[2]->demand[0].ItemName, Crown);
}

TEST(DemandManagerTest, WithNoTableOpenNoCustomerComes) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.demandData = {Entry(Diamond, 0.0f, 0.5f, 5.0f)};
  Shop shop(plan);
  shop.registry->tables[0]->Object().SetActive(false);
  shop.Seconds(10.0f);
  EXPECT_TRUE(shop.spawner->activeCustomers.empty());
  // Tries that bring nobody count here as well, so zero shows that the spawner did not even try.
  EXPECT_EQ(shop.spawner->totalCustomerCount, 0);
}

// The ring entry polls every 0.5 s while its table is closed.
class LateTableTest : public testing::TestWithParam<float> {};

TEST_P(LateTableTest, IsNoticedWithinHalfASecond) {
  constexpr float kFirstDelay = 0.3f;
  ShopPlan plan;
  plan.tables = {Diamond, Ring};
  // The diamond entry has a cap of zero and is there to put the ring entry at index 1, which gives
  // it one second of stagger.
  plan.demandData = {Entry(Diamond, 0.0f, 100.0f, 0.0f), Entry(Ring, kFirstDelay, 100.0f, 1.0f)};
  Shop shop(plan);
  shop.registry->tables[1]->Object().SetActive(false);
  const float opensAt = shop.scene.Time() + GetParam();
  shop.RunUntil([&] { return shop.scene.Time() >= opensAt; });
  EXPECT_EQ(OnFloor(shop, 1), 0.0f);
  shop.registry->tables[1]->Object().SetActive(true);
  const float opened = shop.scene.Time();
  const float first = shop.RunUntil([&] { return OnFloor(shop, 1) > 0.0f; }, 5.0f);
  ASSERT_GE(first, 0.0f);
  EXPECT_GE(first - opened, kFirstDelay - kSlack);
  // The worst case is an opening just after a poll: 0.5 s to the next poll and 0.3 s of delay make
  // 0.8 s, plus a frame.
  EXPECT_LE(first - opened, 0.5f + kFirstDelay + kFrame + kSlack);
}

INSTANTIATE_TEST_SUITE_P(OpeningTimes, LateTableTest, testing::Values(1.5f, 2.33f, 3.27f, 6.0f));

TEST(DemandManagerTest, AnEntryWithACapOfZeroNeverSpawns) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.demandData = {Entry(Diamond, 0.0f, 0.1f, 0.0f)};
  Shop shop(plan);
  shop.Seconds(10.0f);
  EXPECT_TRUE(shop.spawner->activeCustomers.empty());
  EXPECT_EQ(OnFloor(shop, 0), 0.0f);
}

TEST(DemandManagerTest, AnEntryWithACapOfOneWaitsForTheSaleOfItsCustomer) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.jewelsPerTable = 0;  // the customer waits at the table: no sale comes by itself
  plan.demandData = {Entry(Diamond, 0.0f, 0.1f, 1.0f)};
  Shop shop(plan);
  shop.Seconds(1.0f);
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 1u);
  shop.Seconds(10.0f);
  EXPECT_EQ(shop.spawner->activeCustomers.size(), 1u);

  // The sale is reported by hand and the first customer stays where it is. That is why the list
  // grows to two while the count goes from 1 to 0 and back to 1.
  shop.spawner->CustomerTaskCompleted(Diamond);
  const float sold = shop.scene.Time();
  const float next = shop.RunUntil([&] { return shop.spawner->activeCustomers.size() == 2; }, 3.0f);
  ASSERT_GE(next, 0.0f);
  EXPECT_LE(next - sold, 1.0f + kFrame + kSlack);
  EXPECT_EQ(OnFloor(shop, 0), 1.0f);
}

struct SaleCase {
  const char* name;
  ItemType sold;
  std::vector<float> after;
};

class CustomerTaskCompletedTest : public testing::TestWithParam<SaleCase> {};

TEST_P(CustomerTaskCompletedTest, LowersTheFirstEntryOfTheKindOnly) {
  ShopPlan plan;
  // Caps of zero keep the spawner from adding to the counts set below, so whatever changes is the
  // work of the sale.
  plan.demandData = {Entry(Ring, 0.0f, 1.0f, 0.0f), Entry(Ring, 0.0f, 1.0f, 0.0f), Entry(Crown, 0.0f, 1.0f, 0.0f)};
  plan.demandData[0].OnScreenActive = 2.0f;
  plan.demandData[1].OnScreenActive = 3.0f;
  plan.demandData[2].OnScreenActive = 1.0f;
  Shop shop(plan);
  // Selling a Ring turns 2, 3, 1 into 1, 3, 1: the first entry of the kind is lowered and the
  // second is left alone. A Diamond matches no entry and leaves the three counts as they were.
  shop.spawner->CustomerTaskCompleted(GetParam().sold);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(OnFloor(shop, i), GetParam().after[i]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Kinds, CustomerTaskCompletedTest,
                         testing::Values(SaleCase{"TwoEntriesOfOneKind", Ring, {1.0f, 3.0f, 1.0f}},
                                         SaleCase{"ASingleEntry", Crown, {2.0f, 3.0f, 0.0f}},
                                         SaleCase{"NoEntryOfTheKind", Diamond, {2.0f, 3.0f, 1.0f}}),
                         [](const testing::TestParamInfo<SaleCase>& param) { return std::string(param.param.name); });

// A busy spawner: a customer every 0.1 s from a pool that grows, for a few seconds, so that no
// customer has left yet and activeCustomers lists them all in the order they came.
ShopPlan Busy(int machinesOpen, int machinesClosed) {
  ShopPlan plan;
  plan.tables = {Diamond};
  // Two copies of each of four customers make eight, gone in under a second at this pace, so the
  // pool has to be allowed to make more.
  plan.customersCanGrow = true;
  plan.machinesOpen = machinesOpen;
  plan.machinesClosed = machinesClosed;
  // One customer per 0.1 s after the 0.1 s registry wait makes about 39 in four seconds. The tests
  // ask for 30 or fewer, and the cap of 1000 stays out of reach.
  plan.demandData = {Entry(Diamond, 0.0f, 0.1f, 1000.0f)};
  return plan;
}

struct VariantCase {
  const char* name;
  int machinesOpen;
  int machinesClosed;
  std::set<char> variants;
};

class VariantTest : public testing::TestWithParam<VariantCase> {};

TEST_P(VariantTest, OnlyTheFirstVariantWhileExactlyOneMachineIsOpen) {
  Shop shop(Busy(GetParam().machinesOpen, GetParam().machinesClosed));
  shop.Seconds(4.0f);
  ASSERT_GE(shop.spawner->activeCustomers.size(), 30u);
  std::set<char> variants;
  std::set<std::string> kinds;
  for (const CustomerController* customer : shop.spawner->activeCustomers) {
    const std::string& name = customer->Object().Name();
    // The pooled name carries both facts: CustomerFemale2 splits into the variant 2 and the kind
    // CustomerFemale.
    variants.insert(name.back());
    kinds.insert(name.substr(0, name.size() - 1));
  }
  EXPECT_EQ(variants, GetParam().variants);
  EXPECT_EQ(kinds, (std::set<std::string>{"CustomerMale", "CustomerFemale"}));
}

// Closed machines are in the registry too, but inactive. One open beside two closed must behave
// like a single machine, and two closed alone like none.
INSTANTIATE_TEST_SUITE_P(
    Machines, VariantTest,
    testing::Values(VariantCase{"NoneOpen", 0, 2, {'1', '2'}}, VariantCase{"OneOpen", 1, 2, {'1'}},
                    VariantCase{"TwoOpen", 2, 0, {'1', '2'}}),
    [](const testing::TestParamInfo<VariantCase>& param) { return std::string(param.param.name); });

TEST(DemandManagerTest, TheSeventhCustomerIsTheFirstThatMayAskForThree) {
  Shop shop(Busy(1, 0));
  shop.Seconds(4.0f);
  const auto& customers = shop.spawner->activeCustomers;
  ASSERT_GE(customers.size(), 30u);
  std::set<std::int32_t> early;
  std::set<std::int32_t> later;
  for (std::size_t i = 0; i < customers.size(); ++i)
    (i < 6 ? early : later).insert(customers[i]->demand[0].ItemQuantity);
  // Sets are compared whole: both 1 and 2 have to turn up among the first six, and a 3 there
  // fails.
  EXPECT_EQ(early, (std::set<std::int32_t>{1, 2}));
  EXPECT_EQ(later, (std::set<std::int32_t>{1, 2, 3}));
}

TEST(DemandManagerTest, AOneDemandCustomerWantsTheEntrysKindWithItsIconAndPath) {
  ShopPlan plan;
  plan.tables = {Diamond, Ring};
  plan.demandData = {Entry(Ring, 0.0f, 100.0f, 1.0f)};
  Shop shop(plan);
  // Time for the 0.1 s wait and at most two units of walking. The ring table is about ten units
  // from the start, so the customer must still be walking, unpaused.
  shop.Seconds(0.5f);
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 1u);
  const CustomerController& customer = *shop.spawner->activeCustomers[0];
  EXPECT_EQ(customer.demand[0].ItemName, Ring);
  EXPECT_EQ(customer.demand[0].demandSprite, "ring-icon");
  EXPECT_FALSE(customer.demand[0].demandFulfilled);
  EXPECT_EQ(customer.CustomerPath, shop.waypoints->ToRing);
  EXPECT_EQ(customer.controller->Path(), shop.waypoints->ToRing);
  EXPECT_EQ(Shop::Pose(customer), test::kWalk);
  EXPECT_FALSE(Shop::IsPaused(customer));
}

TEST(DemandManagerTest, ASecondDemandIsAnotherOpenKindAndThePairGivesThePath) {
  ShopPlan plan = Busy(0, 0);
  plan.tables = {Diamond, Crown, Ring};
  plan.customerType = CustomerType::Two;
  Shop shop(plan);
  shop.Seconds(3.0f);
  ASSERT_GE(shop.spawner->activeCustomers.size(), 20u);
  std::set<ItemType> seconds;
  for (const CustomerController* customer : shop.spawner->activeCustomers) {
    const Demand& second = customer->demand[1];
    seconds.insert(second.ItemName);
    EXPECT_GE(second.ItemQuantity, 1);
    EXPECT_EQ(second.demandSprite, second.ItemName == Ring ? "ring-icon" : "crown-icon");
    EXPECT_EQ(customer->CustomerPath, shop.waypoints->AssignPath(Diamond, second.ItemName));
    EXPECT_EQ(customer->DemandsInPlay(), 2);
  }
  EXPECT_EQ(seconds, (std::set<ItemType>{Crown, Ring}));
}

TEST(DemandManagerTest, ACustomerOfTheThirdTypeKeepsTheDemandsItCameWith) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.customerType = CustomerType::Three;
  plan.demandData = {Entry(Diamond, 0.0f, 100.0f, 1.0f)};
  Shop shop(plan);
  // Which copy the spawner will draw is not known, so every pooled customer gets the demands.
  // Jewels and notes hang in the pool too and are skipped.
  for (SceneNode* copy : shop.pool->Object().Node().Children())
    if (auto* customer = copy->Object().GetComponent<CustomerController>())
      customer->demand = {test::Wants(Crown, 5), test::Wants(Ring, 4)};
  shop.Seconds(0.5f);
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 1u);
  const CustomerController& customer = *shop.spawner->activeCustomers[0];
  EXPECT_EQ(customer.demand[0].ItemName, Crown);
  // Five is more than the one to three that the spawner draws, so the amount can only be the one
  // set above.
  EXPECT_EQ(customer.demand[0].ItemQuantity, 5);
  EXPECT_EQ(customer.demand[1].ItemQuantity, 4);
  EXPECT_EQ(customer.CustomerPath, nullptr);
}

// Known fault: with no second kind open the second demand used to be drawn for ever.
TEST(DemandManagerTest, ATwoDemandCustomerWithNoOtherKindOpenShopsForItsFirstDemandOnly) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.customerType = CustomerType::Two;
  plan.demandData = {Entry(Diamond, 0.0f, 100.0f, 1.0f)};
  Shop shop(plan);
  shop.Seconds(0.5f);
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 1u);
  CustomerController& customer = *shop.spawner->activeCustomers[0];
  // The amount is drawn at random, so later checks are worked from it: 2 diamonds at 4 notes each
  // make 8 notes and the label 2/2.
  const std::int32_t wanted = customer.demand[0].ItemQuantity;
  EXPECT_EQ(customer.demand[0].ItemName, Diamond);
  EXPECT_EQ(customer.DemandsInPlay(), 1);
  EXPECT_EQ(customer.CustomerPath, shop.waypoints->ToDiamond);

  JewelryContainer& table = shop.TableOf(Diamond);
  ASSERT_GE(shop.RunUntil([&] { return shop.InPool(customer); }), 0.0f);
  EXPECT_EQ(Shop::Notes(table), 4 * wanted);
  EXPECT_EQ(customer.quantity->text, std::to_string(wanted) + "/" + std::to_string(wanted));
  EXPECT_EQ(customer.Name->text, "Diamond");
  EXPECT_EQ(OnFloor(shop, 0), 0.0f);
}

// Known fault: the second sale of a two-demand customer used to lower the second kind's count.
TEST(DemandManagerTest, ATwoDemandCustomerFreesTheOnePlaceOfItsFirstKindAtItsFirstPayment) {
  ShopPlan plan;
  plan.tables = {Diamond, Ring};
  plan.customerType = CustomerType::Two;
  // The ring entry's cap of zero keeps its count at 0, so a wrong lowering would show as -1.
  plan.demandData = {Entry(Diamond, 0.0f, 100.0f, 1.0f), Entry(Ring, 0.0f, 100.0f, 0.0f)};
  Shop shop(plan);
  shop.Seconds(0.5f);
  ASSERT_EQ(shop.spawner->activeCustomers.size(), 1u);
  CustomerController& customer = *shop.spawner->activeCustomers[0];
  ASSERT_EQ(customer.demand[1].ItemName, Ring);
  EXPECT_EQ(OnFloor(shop, 0), 1.0f);

  JewelryContainer& diamonds = shop.TableOf(Diamond);
  JewelryContainer& rings = shop.TableOf(Ring);
  const std::int32_t diamondNotes = 4 * customer.demand[0].ItemQuantity;
  // The diamond place comes back while the ring payment is still to come, which the two note
  // counts below pin to this very moment.
  ASSERT_GE(shop.RunUntil([&] { return OnFloor(shop, 0) == 0.0f; }), 0.0f);
  EXPECT_EQ(Shop::Notes(diamonds), diamondNotes);
  EXPECT_EQ(Shop::Notes(rings), 0);

  ASSERT_GE(shop.RunUntil([&] { return shop.InPool(customer); }), 0.0f);
  EXPECT_EQ(Shop::Notes(rings), 7 * customer.demand[1].ItemQuantity);
  EXPECT_EQ(OnFloor(shop, 0), 0.0f);
  EXPECT_EQ(OnFloor(shop, 1), 0.0f);
}

// Known fault: a pool that had no customer to give used to keep a place taken for ever.
TEST(DemandManagerTest, OnlyCustomersThatCameTakeAPlace) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.customerCopies = 1;
  plan.demandData = {Entry(Diamond, 0.0f, 0.2f, 10.0f)};
  Shop shop(plan);
  // Too short for anybody to pay: about 2 s of walking to the table and at least one 1.6 s
  // interval there. So the count and the list must still agree.
  shop.Seconds(3.0f);
  const auto& customers = shop.spawner->activeCustomers;
  EXPECT_LE(customers.size(), 4u);  // one copy of each of the four customers
  EXPECT_EQ(OnFloor(shop, 0), static_cast<float>(customers.size()));
  // Every try counts as a customer of the scene, whether or not one came.
  EXPECT_GT(shop.spawner->totalCustomerCount, 10);
}

// Known fault: with no start point the customer used to stay out of the pool's reach, its place
// taken.
TEST(DemandManagerTest, WithoutAStartPointTheCustomerGoesStraightBackAndTakesNoPlace) {
  ShopPlan plan;
  plan.tables = {Diamond};
  plan.startPoint = false;
  plan.demandData = {Entry(Diamond, 0.0f, 0.5f, 3.0f)};
  Shop shop(plan);
  shop.Seconds(2.0f);
  EXPECT_EQ(OnFloor(shop, 0), 0.0f);
  EXPECT_TRUE(shop.spawner->activeCustomers.empty());
  // The variant drawn is not known, so the four names are summed; one customer left outside the
  // pool would make the total 1 or more.
  EXPECT_EQ(shop.pool->InUseCount("CustomerMale1") + shop.pool->InUseCount("CustomerFemale1") +
                shop.pool->InUseCount("CustomerMale2") + shop.pool->InUseCount("CustomerFemale2"),
            0);
  // With the 0.5 s delay, tries fall at about 0.1, 0.6, 1.1 and 1.6 s. Three or more show that a
  // failed one does not stop the entry.
  EXPECT_GE(shop.spawner->totalCustomerCount, 3);
}

// However a customer leaves the floor, its place comes back once: at its first completed payment,
// or else as it leaves.
enum class Departure { PaidAndLeft, SentBackOnItsWay, SentBackAtItsTable, SentBackWhilePaying };

struct DepartureCase {
  const char* name;
  Departure departure;
};

class FloorPlaceTest : public testing::TestWithParam<DepartureCase> {};

TEST_P(FloorPlaceTest, ComesBackOnceSoTheKindKeepsComing) {
  ShopPlan plan;
  plan.tables = {Ring};
  plan.demandData = {Entry(Ring, 0.0f, 0.5f, 1.0f)};
  Shop shop(plan);
  ASSERT_GE(shop.RunUntil([&] { return shop.spawner->activeCustomers.size() == 1; }), 0.0f);
  CustomerController& first = *shop.spawner->activeCustomers.front();
  // The same pooled object may serve the next visit, so it is the id and not the address that
  // tells the two customers apart.
  const std::int32_t visit = first.VisitId();
  JewelryContainer& table = shop.TableOf(Ring);
  float fewest = OnFloor(shop, 0);
  // The count is sampled on every frame, since a dip to -1 could be filled by the next customer
  // before a later check looked.
  const auto until = [&](auto done) {
    return shop.RunUntil([&] {
      fewest = std::min(fewest, OnFloor(shop, 0));
      return done();
    });
  };
  switch (GetParam().departure) {
    case Departure::PaidAndLeft: break;
    case Departure::SentBackOnItsWay:
      shop.Seconds(0.5f);
      shop.pool->Return(first.Object());
      break;
    case Departure::SentBackAtItsTable:
      ASSERT_GE(until([&] { return first.HeldBy() != nullptr; }), 0.0f);
      shop.pool->Return(first.Object());
      break;
    // A ring is worth 7 notes, so with the first one down the payment has begun but cannot be
    // complete.
    case Departure::SentBackWhilePaying:
      ASSERT_GE(until([&] { return Shop::Notes(table) == 1; }), 0.0f);
      shop.pool->Return(first.Object());
      break;
  }
  ASSERT_GE(until([&] { return !first.Object().ActiveSelf() || first.VisitId() != visit; }), 0.0f);
  // The next customer of the kind comes, and the count is never lowered twice for one customer.
  ASSERT_GE(until([&] {
    const auto& floor = shop.spawner->activeCustomers;
    return std::any_of(floor.begin(), floor.end(), [&](const CustomerController* c) { return c->VisitId() == visit + 1; });
  }),
            0.0f);
  // Twice the delay between customers. Had the place come back twice, another customer would have
  // room to come in now.
  shop.Seconds(1.0f);
  EXPECT_GE(fewest, 0.0f);
  EXPECT_EQ(shop.spawner->activeCustomers.size(), 1u);
  EXPECT_EQ(OnFloor(shop, 0), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Departures, FloorPlaceTest,
    testing::Values(DepartureCase{"PaidAndLeft", Departure::PaidAndLeft},
                    DepartureCase{"SentBackOnItsWay", Departure::SentBackOnItsWay},
                    DepartureCase{"SentBackAtItsTable", Departure::SentBackAtItsTable},
                    DepartureCase{"SentBackWhilePaying", Departure::SentBackWhilePaying}),
    [](const testing::TestParamInfo<DepartureCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
