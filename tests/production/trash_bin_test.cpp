// The trash bin taking the player's items.
#include <gtest/gtest.h>

#include "production/trash_bin.h"
#include "production/trash_trigger.h"
#include "production_shop.h"

namespace larkspin {
namespace {

using test::ProductionShop;

// A bin at (5, 0, 0) whose stack lies inside its inner volume at (5, 0, 4).
SceneObject& AddBin(Scene& scene) {
  Scene::BuildScope build(scene);
  SceneObject& bin = test::AddZone(scene, "Bin", {5, 0, 0}, 2.0f);
  bin.AddComponent<TrashBin>().itemStackHold = &test::AddStack(scene, "Bin stack", {5, 0, 4}, 10);
  test::AddZone(scene, "Bin inside", {5, 0, 4}, 1.0f).AddComponent<TrashTrigger>();
  return bin;
}

bool OnTheBack(const ProductionShop& shop, const ItemCollectable* item) {
  return item->Node().Parent() == &shop.back->Node();
}

TEST(TrashBinTest, ThePlayersItemsGoTopFirstATenthApartStartingAtOnceAndLeavePlay) {
  ProductionShop shop;
  const auto items = shop.CarryFromPool("Stone1", 4);
  SceneObject& bin = AddBin(shop.scene);
  shop.RunFor(0.1f);

  const float entry = shop.WalkInto(bin);
  EXPECT_FALSE(OnTheBack(shop, items[3]));
  EXPECT_TRUE(OnTheBack(shop, items[2]));
  test::ExpectTimes(shop.ChangeTimes(entry, entry + 0.5f, [&] { return shop.back->GetTotalCollectedItems(); }),
                    {0.1f, 0.2f, 0.3f});

  shop.RunFor(0.2f);
  for (const ItemCollectable* item : items) {
    EXPECT_FALSE(item->Object().ActiveSelf());
    EXPECT_EQ(item->Node().Parent(), nullptr);
  }
  SceneObject* again = shop.pool->Get("Stone1");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Tag(), tags::Stone);
}

TEST(TrashBinTest, APlayerWhoLeavesAfterAShortMomentKeepsWhatWasNotYetThrown) {
  ProductionShop shop;
  shop.CarryFromPool("Stone1", 4);
  SceneObject& bin = AddBin(shop.scene);
  shop.RunFor(0.1f);

  const float entry = shop.WalkInto(bin);
  shop.RunUntil(entry + 0.15f);
  shop.WalkAway();
  shop.RunFor(1.0f);
  EXPECT_EQ(shop.back->GetTotalCollectedItems(), 2);
}

// Laid out as in the shop: the bin in a corner, its heap 0.3 m up and stepping 0.02 m, with
// room for 40, inside an inner volume 0.6 m wide.
SceneObject& AddShopBin(Scene& scene, int room = 40, Vec3 inside = {0.0f, 0.3f, 0.0f}) {
  Scene::BuildScope build(scene);
  SceneObject& corner = scene.CreateObject("Corner");
  corner.Node().SetLocalPosition({10, 0, 0});
  SceneObject& bin = scene.CreateObject("Bin", &corner);
  bin.AddComponent<TriggerVolume>().size = {1.4f, 2.0f, 1.4f};
  SceneObject& heap = scene.CreateObject("Heap", &bin);
  heap.Node().SetLocalPosition({0, 0.3f, 0});
  auto& stack = heap.AddComponent<ItemStackHolder>();
  stack.maxStackSize = room;
  stack.itemOffset = {0, 0.02f, 0};
  bin.AddComponent<TrashBin>().itemStackHold = &stack;
  SceneObject& volume = scene.CreateObject("Inside", &bin);
  volume.Node().SetLocalPosition(inside);
  volume.AddComponent<TriggerVolume>().size = Vec3(0.6f);
  volume.AddComponent<TrashTrigger>();
  return bin;
}

TEST(TrashBinTest, VisitAfterVisitEveryItemThrownLeavesPlayAndTheNextGoesWhereTheLastLeft) {
  ProductionShop shop(8);
  SceneObject& bin = AddShopBin(shop.scene);
  const auto& heap = *bin.FindChild("Heap")->GetComponent<ItemStackHolder>();
  shop.RunFor(0.1f);
  for (int visit = 0; visit < 12; ++visit) {
    // Everything thrown before is free in the pool again.
    ASSERT_EQ(shop.InUse("Stone1"), 0) << "visit " << visit;
    const auto items = shop.CarryFromPool("Stone1", 8);
    shop.WalkInto(bin);
    shop.RunFor(1.2f);
    shop.WalkAway();
    shop.RunFor(0.2f);
    EXPECT_EQ(shop.back->GetTotalCollectedItems(), 0) << "visit " << visit;
    for (const ItemCollectable* item : items) EXPECT_FALSE(item->Object().ActiveSelf()) << "visit " << visit;
    EXPECT_EQ(heap.GetTotalCollectedItems(), 0) << "visit " << visit;
    EXPECT_LE(heap.currentChildPos.y, 0.02f + 1e-5f) << "visit " << visit;
  }
}

TEST(TrashBinTest, AFullHeapTakesNothingMoreUntilItHasRoom) {
  ProductionShop shop(8);
  // The inner volume out of the items' reach: what is thrown stays in the heap.
  SceneObject& bin = AddShopBin(shop.scene, 2, {0.0f, -20.0f, 0.0f});
  auto& heap = *bin.FindChild("Heap")->GetComponent<ItemStackHolder>();
  shop.CarryFromPool("Stone1", 5);
  shop.RunFor(0.1f);
  shop.WalkInto(bin);
  shop.RunFor(2.0f);
  EXPECT_EQ(heap.GetTotalCollectedItems(), 2);
  EXPECT_EQ(shop.back->GetTotalCollectedItems(), 3);

  // Room again while the player still stands there: the throwing goes on.
  heap.GetRemoveItem()->SetParent(nullptr, true);
  shop.RunFor(0.5f);
  EXPECT_EQ(heap.GetTotalCollectedItems(), 2);
  EXPECT_EQ(shop.back->GetTotalCollectedItems(), 2);
}

}  // namespace
}  // namespace larkspin
