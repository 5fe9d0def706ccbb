// Conveyor rides of single items.
#include <gtest/gtest.h>

#include "production/item_mover.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::kRideSpeed;
using test::ProductionShop;

// A product as the machines release it: an item with a ride, facing +x at `at`, hanging under a
// holder.
struct Product {
  ItemMover* mover = nullptr;
  SceneObject* holder = nullptr;
  SceneNode& Node() const { return mover->Node(); }
};

Product MakeProduct(Scene& scene, Vec3 at) {
  Product made;
  Scene::BuildScope build(scene);
  made.holder = &scene.CreateObject("Holder");
  SceneObject& item = scene.CreateObject("Ring", made.holder);
  item.Node().SetLocalPosition(at);
  item.Node().SetLocalEulerAngles({0, 90, 0});
  test::EquipItem(item, ItemType::Ring);
  made.mover = &item.AddComponent<ItemMover>();
  made.mover->speed = kRideSpeed;
  return made;
}

TEST(ItemMoverTest, AForwardRideGoesAlongTheItemsForwardForFiveSecondsThenStands) {
  ProductionShop shop;
  const Product ring = MakeProduct(shop.scene, {0, 0, 0});
  ring.mover->CallEventMovingInForwardDir();
  shop.RunFor(2.5f);
  EXPECT_TRUE(test::Near(ring.Node().Position(), {2.5f * kRideSpeed, 0, 0}, 0.05f));
  shop.RunFor(3.0f);
  // Within a frame's step: the ride counts its time in float frame times.
  EXPECT_TRUE(test::Near(ring.Node().Position(), {5.0f * kRideSpeed, 0, 0}, test::kStep * kRideSpeed + 1e-3f));
  const Vec3 stood = ring.Node().Position();
  shop.RunFor(1.0f);
  EXPECT_TRUE(test::Exactly(ring.Node().Position(), stood));
}

TEST(ItemMoverTest, AStoppedItemRidesAgainOnlyAfterATripThroughThePool) {
  ProductionShop shop;
  const Product ring = MakeProduct(shop.scene, {0, 0, 0});
  ring.mover->CallEventMovingInForwardDir();
  shop.RunFor(1.0f);
  ring.mover->StopMoving();
  const Vec3 stopped = ring.Node().Position();

  ring.mover->CallEventMovingInForwardDir();
  shop.RunFor(1.0f);
  EXPECT_TRUE(test::Exactly(ring.Node().Position(), stopped));

  shop.pool->Return(ring.mover->Object());
  ring.mover->Object().SetActive(true);
  ring.mover->CallEventMovingInForwardDir();
  shop.RunFor(1.0f);
  EXPECT_GT(ring.Node().Position().x, stopped.x + 1.5f);
}

// An item touching a machine's intake ("MachineTrigger") heads for the machine point unless it
// is already riding.
struct IntakeCase {
  const char* name;
  bool riding;
  Vec3 after3s;
  bool keepsItsHolder;
};

class ItemMoverIntakeTest : public testing::TestWithParam<IntakeCase> {};

TEST_P(ItemMoverIntakeTest, OnlyAnIdleItemLeavesForTheMachinePoint) {
  const IntakeCase& intake = GetParam();
  ProductionShop shop;
  const Product ring = MakeProduct(shop.scene, {3, 0, 1});
  if (intake.riding) ring.mover->CallEventMovingInForwardDir();
  shop.RunFor(0.1f);
  {
    Scene::BuildScope build(shop.scene);
    test::AddZone(shop.scene, "Intake", {3, 0, 1}, 4.0f).SetTag(tags::MachineTrigger);
  }
  shop.RunFor(3.0f);
  EXPECT_TRUE(test::Near(ring.Node().Position(), intake.after3s, 1e-3f));
  EXPECT_EQ(ring.Node().Parent() == &ring.holder->Node(), intake.keepsItsHolder);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ItemMoverIntakeTest,
    testing::Values(
        // 3 units to go at 2 per second: there after 1.5 s, and it stays.
        IntakeCase{"Idle", false, {0, 0, 1}, false},
        // Rides on along +x through the intake: 3.1 s at 2 per second.
        IntakeCase{"Riding", true, {3 + 3.1f * kRideSpeed, 0, 1}, true}),
    [](const testing::TestParamInfo<IntakeCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace larkspin
