// Loading stations with the player walking in and out of their volumes. These stations have no
// machine behind them: the tests play the machine's part (the gate, products landing) by hand.
#include <gtest/gtest.h>

#include "production/converter_phase2.h"
#include "production/machine_activities.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::kStep;
using test::ProductionShop;

struct Station {
  MachineActivities* station = nullptr;
  ItemStackHolder* input = nullptr;
  ItemStackHolder* output = nullptr;
  SceneObject* zone = nullptr;
};

// A station at the origin taking `required`, its input stack at (0, 0, 5) and its marked output
// stack at (0, 0, -5); a table's stack is both.
Station AddStation(Scene& scene, ActivityType activity, ItemType required, int inputRoom, int outputRoom) {
  Station built;
  built.zone = &test::AddZone(scene, "Station", {0, 0, 0}, 2.0f);
  built.input = &test::AddStack(scene, "Input", {0, 0, 5}, inputRoom, activity == ActivityType::DisplayTable);
  built.output = activity == ActivityType::DisplayTable ? built.input
                                                       : &test::AddStack(scene, "Output", {0, 0, -5}, outputRoom, true);
  built.station = &built.zone->AddComponent<MachineActivities>();
  built.station->activity = activity;
  built.station->isStoreTable = activity == ActivityType::DisplayTable;
  built.station->requiredItem = required;
  built.station->itemStackHold = built.input;
  built.station->outPutStack = built.output;
  return built;
}

// Takes the top item out of a stack and puts it aside.
void TakeOut(ItemStackHolder& stack) { stack.GetRemoveItem()->SetParent(nullptr, true); }

int Carried(const ProductionShop& shop) { return shop.back->GetTotalCollectedItems(); }

TEST(MachineActivitiesTest, ThePressStationTakesAStoneAfterAThirdOfASecondThenOneATenthUntilItsPileIsFull) {
  ProductionShop shop;
  shop.Carry(ItemType::Stone, 4);
  Station press;
  {
    Scene::BuildScope build(shop.scene);
    // No press node: the pile only fills.
    press = AddStation(shop.scene, ActivityType::DiamondMachine, ItemType::Stone, 3, 5);
  }
  shop.RunFor(1.5f);
  EXPECT_FALSE(test::MarkerShows(*press.output));

  const float entry = shop.WalkInto(*press.zone);
  test::ExpectTimes(shop.ChangeTimes(entry, entry + 1.5f, [&] { return Carried(shop); }), {0.3f, 0.4f, 0.5f});
  EXPECT_EQ(press.input->GetTotalCollectedItems(), 3);
  EXPECT_EQ(Carried(shop), 1);
  EXPECT_TRUE(test::MarkerShows(*press.output));

  // Room in the pile: the last stone goes at the next pass and the pile is full again.
  TakeOut(*press.input);
  shop.RunFor(0.1f);
  EXPECT_EQ(Carried(shop), 0);
  EXPECT_TRUE(test::MarkerShows(*press.output));

  TakeOut(*press.input);
  shop.RunFor(0.1f);
  EXPECT_FALSE(test::MarkerShows(*press.output));
}

// A ring station with a catcher that lands products in its output stack.
struct RingStation : Station {
  SceneObject* catcher = nullptr;
};

RingStation AddRingStation(ProductionShop& shop, int outputRoom) {
  RingStation built;
  Scene::BuildScope build(shop.scene);
  static_cast<Station&>(built) = AddStation(shop.scene, ActivityType::RingMachine, ItemType::Diamond, 10, outputRoom);
  built.catcher = &test::AddZone(shop.scene, "Catcher", {10, 0, 0}, 1.0f);
  auto& phase2 = built.catcher->AddComponent<ConverterPhase2>();
  phase2.itemStackHold = built.output;
  phase2.machineActivity = built.station;
  return built;
}

// A ring reaches the catcher and lands in the output stack.
void LandARing(ProductionShop& shop, const RingStation& ring) {
  test::MakeItem(shop.scene, ItemType::Ring, ring.catcher->Node().Position());
  shop.RunFor(0.2f);
  ASSERT_EQ(ring.output->GetTotalCollectedItems(), 1);
}

TEST(MachineActivitiesTest, ARingStationWithThreeFreeSlotsAndTwoInTheMachineTakesExactlyOneMore) {
  ProductionShop shop;
  shop.Carry(ItemType::Diamond, 5);
  const RingStation ring = AddRingStation(shop, 3);
  ring.station->OnitemAddedMachine();
  ring.station->OnitemAddedMachine();
  shop.RunFor(1.5f);

  const float entry = shop.WalkInto(*ring.zone);
  shop.RunUntil(entry + 0.35f);
  EXPECT_EQ(Carried(shop), 4);
  EXPECT_EQ(ring.station->GetTotalItemInMachine(), 3);
  EXPECT_TRUE(test::MarkerShows(*ring.output));

  // Ready again, but every free place is promised.
  ring.station->CanSendItem(true);
  shop.RunFor(0.5f);
  EXPECT_EQ(Carried(shop), 4);

  // A product landing takes a place and leaves the machine: still nothing free.
  LandARing(shop, ring);
  EXPECT_EQ(ring.station->GetTotalItemInMachine(), 2);
  shop.RunFor(0.5f);
  EXPECT_EQ(Carried(shop), 4);
  EXPECT_TRUE(test::MarkerShows(*ring.output));

  TakeOut(*ring.output);
  shop.RunFor(0.5f);
  EXPECT_EQ(Carried(shop), 3);
  EXPECT_EQ(ring.station->GetTotalItemInMachine(), 3);
  EXPECT_TRUE(test::MarkerShows(*ring.output));
}

TEST(MachineActivitiesTest, TheMaxMarkerHidesOnceAProductIsTakenOutOfTheOutputStack) {
  ProductionShop shop;
  shop.Carry(ItemType::Diamond, 5);
  const RingStation ring = AddRingStation(shop, 1);
  shop.RunFor(1.5f);

  shop.WalkInto(*ring.zone);
  shop.RunFor(0.5f);
  EXPECT_EQ(Carried(shop), 4);
  EXPECT_TRUE(test::MarkerShows(*ring.output));

  LandARing(shop, ring);
  EXPECT_TRUE(test::MarkerShows(*ring.output));
  TakeOut(*ring.output);
  shop.RunFor(0.1f);
  EXPECT_FALSE(test::MarkerShows(*ring.output));
  EXPECT_EQ(Carried(shop), 4);  // the gate is still closed
}

TEST(MachineActivitiesTest, ARingStationTakesTheNextDiamondOnlyOnceTheMachineIsReady) {
  ProductionShop shop;
  shop.Carry(ItemType::Diamond, 3);
  const RingStation ring = AddRingStation(shop, 5);
  shop.RunFor(1.5f);

  const float entry = shop.WalkInto(*ring.zone);
  test::ExpectTimes(shop.ChangeTimes(entry, entry + 1.0f, [&] { return Carried(shop); }), {0.3f});
  ring.station->CanSendItem(true);
  test::ExpectTimes(shop.ChangeTimes(entry, entry + 2.0f, [&] { return Carried(shop); }), {1.1f});
}

TEST(MachineActivitiesTest, ATableTakesOneItemATenthUntilFullWithoutGateOrCount) {
  ProductionShop shop;
  shop.Carry(ItemType::Ring, 5);
  Station table;
  {
    Scene::BuildScope build(shop.scene);
    table = AddStation(shop.scene, ActivityType::DisplayTable, ItemType::Ring, 3, 3);
  }
  shop.RunFor(1.5f);

  const float entry = shop.WalkInto(*table.zone);
  test::ExpectTimes(shop.ChangeTimes(entry, entry + 1.5f, [&] { return Carried(shop); }), {0.3f, 0.4f, 0.5f});
  EXPECT_EQ(table.input->GetTotalCollectedItems(), 3);
  EXPECT_EQ(table.station->GetTotalItemInMachine(), 0);
  EXPECT_TRUE(test::MarkerShows(*table.output));
}

TEST(MachineActivitiesTest, AnItemHandedOverJustBeforeThePlayerLeavesStillLandsAndNothingMoreIsTaken) {
  ProductionShop shop;
  shop.Carry(ItemType::Stone, 5);
  Station press;
  {
    Scene::BuildScope build(shop.scene);
    press = AddStation(shop.scene, ActivityType::DiamondMachine, ItemType::Stone, 10, 5);
  }
  shop.RunFor(1.5f);

  const float entry = shop.WalkInto(*press.zone);
  shop.RunUntil(entry + 0.42f);
  ASSERT_EQ(press.input->GetTotalCollectedItems(), 2);
  SceneNode& inFlight = press.input->Node().Child(1);
  ASSERT_TRUE(inFlight.Object().GetComponent<ItemCollectable>()->lerping);

  shop.WalkAway();
  shop.RunFor(1.0f);
  EXPECT_EQ(press.input->GetTotalCollectedItems(), 2);
  EXPECT_EQ(Carried(shop), 3);
  EXPECT_TRUE(test::Exactly(inFlight.LocalPosition(), press.input->itemOffset));
}

TEST(MachineActivitiesTest, AStationEnabledAroundThePlayerStartsTakingOnlyAfterItsVolumeComesBack) {
  ProductionShop shop;
  shop.Carry(ItemType::Stone, 3);
  Station press;
  {
    Scene::BuildScope build(shop.scene);
    press = AddStation(shop.scene, ActivityType::DiamondMachine, ItemType::Stone, 10, 5);
    press.zone->SetActive(false);
  }
  shop.WalkInto(*press.zone);
  shop.RunFor(0.5f);

  const float enabled = shop.scene.Time();
  press.zone->SetActive(true);
  const std::vector<float> times = shop.ChangeTimes(enabled, enabled + 2.0f, [&] { return Carried(shop); });
  // The volume comes back at 1 s and reports the player at the next physics step.
  test::ExpectTimes(times, {1.0f + kStep + 0.3f, 1.0f + kStep + 0.4f, 1.0f + kStep + 0.5f});
}

// Only the press has somewhere to throw what lies in its input stack.
TEST(MachineActivitiesTest, AStationWithoutAPressLeavesWhatLiesInItsInputStack) {
  ProductionShop shop;
  Station ring;
  {
    Scene::BuildScope build(shop.scene);
    ring = AddStation(shop.scene, ActivityType::RingMachine, ItemType::Diamond, 10, 5);
  }
  for (int i = 0; i < 2; ++i) ring.input->AddItem(&test::MakeItem(shop.scene, ItemType::Diamond).Node());
  shop.RunFor(3.0f);
  EXPECT_EQ(ring.input->GetTotalCollectedItems(), 2);
  EXPECT_EQ(ring.station->GetTotalItemInMachine(), 0);
}

}  // namespace
}  // namespace larkspin
