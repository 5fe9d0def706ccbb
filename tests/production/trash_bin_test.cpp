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

}  // namespace
}  // namespace larkspin
