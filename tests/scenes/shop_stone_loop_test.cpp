// The stone loop played for minutes: the trolley, once bought, keeps the first pile supplied, its
// stones come to rest on the pile, and the bin swallows everything thrown at it, round after
// round, without the shop making new objects.
#include <gtest/gtest.h>

#include <vector>

#include "economy/inventory_manager.h"
#include "progress/preference_keys.h"
#include "items/item_collectable.h"
#include "platform/core/named_pool.h"
#include "scenes/shop_play.h"

namespace larkspin {
namespace {

namespace keys = preference_keys;

constexpr std::string_view kTrolleyLoad = "Unlock_Trolley/Trolley/Load";
constexpr std::int32_t kTrolleyEntry = 3;
constexpr int kStonesPerTrip = 6;
// The first pile: its base on the floor, twelve slots 0.3 m apart.
constexpr float kPileTop = 12 * 0.3f;

class ShopStoneLoop : public test::ShopPlay {
 protected:
  // Every stone resting on the first pile lies between the floor and the pile's top slot.
  void ExpectStonesOnThePile() const {
    const SceneNode& pile = Object("StonePile").Node();
    for (const SceneNode* stone : pile.Children()) {
      if (stone->Object().GetComponent<ItemCollectable>()->lerping) continue;
      const float height = stone->Position().y - pile.Position().y;
      EXPECT_GE(height, -1e-4f) << "a stone under the floor";
      EXPECT_LE(height, kPileTop + 1e-4f) << "a stone above the pile";
    }
  }
};

TEST_F(ShopStoneLoop, ATrolleyBoughtInPlayBringsStonesAndSoDoesItAfterARestart) {
  TutorialDone();
  Launch();
  ASSERT_FALSE(Object("Unlock_Trolley").ActiveInScene());
  // What its spot does once paid. The trolley loads at once: a stone every 0.1 s after 0.1 s, and
  // nothing leaves it before it has ridden in.
  InventoryManager::instance->UnlockItem(kTrolleyEntry);
  const ItemStackHolder& load = Get<ItemStackHolder>(kTrolleyLoad);
  EXPECT_TRUE(RunUntil(0.7f + 2 * test::ShopRun::kFrame, [&] { return load.GetTotalCollectedItems() == kStonesPerTrip; }));
  EXPECT_EQ(moves.Count(kTrolleyLoad, "StonePile"), 0);
  // The pile starts full: the trolley unloads as the player takes stones away.
  for (int round = 0; round < 8; ++round) FillBackAndThrowItAway();
  const int brought = moves.Count(kTrolleyLoad, "StonePile");
  EXPECT_GE(brought, 2 * kStonesPerTrip);
  EXPECT_EQ(moves.Count("pool", kTrolleyLoad) - brought, Get<ItemStackHolder>(kTrolleyLoad).GetTotalCollectedItems());

  Launch();
  ASSERT_TRUE(Object("Unlock_Trolley").ActiveInScene());
  for (int round = 0; round < 8; ++round) FillBackAndThrowItAway();
  EXPECT_GE(moves.Count(kTrolleyLoad, "StonePile") - brought, 2 * kStonesPerTrip);
}

TEST_F(ShopStoneLoop, StonesTheTrolleyBringsRestOnThePileRoundAfterRound) {
  TutorialDone();
  keys::Write(recorded.preferences, keys::ItemUnlocked(kTrolleyEntry), keys::kUnlocked);
  Launch();
  for (int round = 0; round < 20; ++round) {
    FillBackAndThrowItAway();
    Run(1.0f);
    ExpectStonesOnThePile();
    const float nextSlot = Get<ItemStackHolder>("StonePile").currentChildPos.y;
    EXPECT_GE(nextSlot, -1e-4f) << "round " << round;
    EXPECT_LE(nextSlot, kPileTop + 1e-4f) << "round " << round;
  }
  EXPECT_GE(moves.Count(kTrolleyLoad, "StonePile"), 4 * kStonesPerTrip);
}

TEST_F(ShopStoneLoop, EverythingThrownInTheBinLeavesPlayForHundredsOfItems) {
  TutorialDone();
  Launch();
  const ItemStackHolder& heap = Get<ItemStackHolder>("TrashBin/Heap");
  std::size_t objects = 0;
  for (int round = 0; round < 30; ++round) {
    std::vector<const SceneObject*> thrown;
    PlacePlayerAt("StonePickUp");
    ASSERT_TRUE(RunUntil(5.0f, [&] { return Back().IsStackFull(); }));
    for (const SceneNode* stone : Back().Node().Children()) thrown.push_back(&stone->Object());
    PlacePlayerAt("TrashBin");
    ASSERT_TRUE(RunUntil(3.0f, [&] { return Back().IsStackEmpty(); })) << "round " << round;
    PlacePlayerAside();
    Run(0.5f);
    // Each stone left play; the pile's refiller may have brought it back to the pile since.
    const SceneNode& pile = Object("StonePile").Node();
    for (const SceneObject* stone : thrown)
      EXPECT_TRUE(!stone->ActiveSelf() || stone->Node().Parent() == &pile) << "round " << round;
    EXPECT_EQ(heap.GetTotalCollectedItems(), 0) << "round " << round;
    // The next item goes in where the last one left, inside the bin's inner volume.
    EXPECT_LE(heap.currentChildPos.y, 0.3f) << "round " << round;
    // Once the pile has been refilled the refiller reuses the stones that left play.
    if (round == 2) objects = scene->ObjectCount();
  }
  EXPECT_EQ(scene->ObjectCount(), objects);

  // Pooled items go back to the pool.
  NamedPool& pool = *NamedPool::Instance();
  for (int i = 0; i < 6; ++i) {
    SceneObject* diamond = pool.Get("1-DiamondS1");
    ASSERT_NE(diamond, nullptr);
    diamond->Node().SetPosition(Object("Player").Node().Position());
    diamond->SetActive(true);
    Get<PlayerActivities>("Player").AddItemToStack(&diamond->Node());
  }
  PlacePlayerAt("TrashBin");
  ASSERT_TRUE(RunUntil(3.0f, [&] { return Back().IsStackEmpty(); }));
  Run(0.5f);
  EXPECT_EQ(pool.InUseCount("1-DiamondS1"), 0);
}

}  // namespace
}  // namespace larkspin
