// The catcher at the end of a machine's conveyor.
#include <gtest/gtest.h>

#include "production/converter_phase2.h"
#include "production/item_mover.h"
#include "production/machine_activities.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::kRideSpeed;
using test::ProductionShop;

// Plain pointers into the scene, which owns both objects; they are good only as long as the shop
// lives.
struct Catcher {
  ConverterPhase2* phase2 = nullptr;
  ItemStackHolder* output = nullptr;
};

// A catcher at (6, 0, 0) stacking into an output stack at (6, 0, 3).
Catcher AddCatcher(Scene& scene) {
  Catcher built;
  Scene::BuildScope build(scene);
  built.output = &test::AddStack(scene, "Output", {6, 0, 3}, 5);
  built.phase2 = &test::AddZone(scene, "Catcher", {6, 0, 0}, 1.0f).AddComponent<ConverterPhase2>();
  // The catcher's machineActivity is left alone here, so it has no station until a test sets one.
  built.phase2->itemStackHold = built.output;
  return built;
}

// A product riding +x from the origin towards the catcher.
ItemMover& RideTowardsTheCatcher(ProductionShop& shop, ItemType kind) {
  ItemMover* mover = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& item = shop.scene.CreateObject("Product");
    // A yaw of 90 turns the item's forward axis from +z to +x, straight at the catcher.
    item.Node().SetLocalEulerAngles({0, 90, 0});
    test::EquipItem(item, kind);
    mover = &item.AddComponent<ItemMover>();
    mover->speed = kRideSpeed;
  }
  // Called after the build scope has closed, once the item and its mover are fully built.
  mover->CallEventMovingInForwardDir();
  return *mover;
}

TEST(ConverterPhase2Test, ACaughtProductStopsRidingAndLandsInTheOutputStackWithNoStationToTell) {
  ProductionShop shop;
  const Catcher catcher = AddCatcher(shop.scene);
  ItemMover& ring = RideTowardsTheCatcher(shop, ItemType::Ring);
  shop.RunFor(4.0f);
  ASSERT_EQ(catcher.output->GetTotalCollectedItems(), 1);
  EXPECT_EQ(ring.Node().Parent(), &catcher.output->Node());
  // The first item lies at the stack's own origin, with no offset left over from the ride.
  EXPECT_TRUE(test::Exactly(ring.Node().LocalPosition(), Vec3(0.0f)));
}

TEST(ConverterPhase2Test, TheStationHearsOfEachProductButNothingUntaggedIsCaught) {
  ProductionShop shop;
  const Catcher catcher = AddCatcher(shop.scene);
  MachineActivities* station = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    station = &shop.scene.CreateObject("Station").AddComponent<MachineActivities>();
  }
  catcher.phase2->machineActivity = station;
  // Counts one item in by hand, as nothing is thrown into this station. The count must stay at 1
  // while the stone passes and fall to 0 when the diamond is caught.
  station->OnitemAddedMachine();
  ItemMover& stone = RideTowardsTheCatcher(shop, ItemType::Stone);
  shop.RunFor(4.0f);
  EXPECT_EQ(catcher.output->GetTotalCollectedItems(), 0);
  // The catcher stands at x = 6, so a stone beyond 7 has gone past it and was not merely too slow
  // to arrive.
  EXPECT_GT(stone.Node().Position().x, 7.0f);  // rode through
  EXPECT_EQ(station->GetTotalItemInMachine(), 1);

  RideTowardsTheCatcher(shop, ItemType::Diamond);
  shop.RunFor(4.0f);
  EXPECT_EQ(catcher.output->GetTotalCollectedItems(), 1);
  EXPECT_EQ(station->GetTotalItemInMachine(), 0);
}

}  // namespace
}  // namespace larkspin
