// Items on their way through the shared pool: fetched, stacked, retagged and sent back.
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "item_scene.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_node.h"

namespace larkspin {
namespace {

using test::Exactly;
using test::kFrame;

// A pool of two stones made from a switched-off template, and an empty stack.
struct PooledStones {
  Scene scene;
  NamedPool* pool = nullptr;
  ItemStackHolder* stack = nullptr;

  PooledStones() {
    RegisterGameComponents();
    Scene::BuildScope build(scene);
    SceneObject& stone = scene.CreateObject("Stone");
    stone.SetActive(false);
    test::EquipItem(stone, ItemType::Stone);
    pool = &scene.CreateObject("Pool").AddComponent<NamedPool>();
    pool->templates = {{"Stone", &stone, 2, false}};
    stack = &scene.CreateObject("Stack").AddComponent<ItemStackHolder>();
  }

  // As the game's callers do: fetch, then place and switch on.
  ItemCollectable& Fetch() {
    SceneObject* copy = pool->Get("Stone");
    EXPECT_NE(copy, nullptr);
    copy->SetActive(true);
    return *copy->GetComponent<ItemCollectable>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  bool InPool(const ItemCollectable& item) const {
    return item.Object().Parent() == &pool->Object() && !item.Object().ActiveSelf();
  }
};

TEST(ItemPoolTripTest, ARetaggedItemIsHandedOutAgainWithItsOwnTag) {
  PooledStones shop;
  ItemCollectable& stone = shop.Fetch();
  shop.stack->AddNewItem(&stone.Node());
  stone.Object().SetTag(tags::StoneUpdate);  // thrown at a machine
  shop.pool->Return(stone.Object());
  SceneObject* again = shop.pool->Get("Stone");
  ASSERT_EQ(again, &stone.Object());
  EXPECT_EQ(again->Tag(), tags::Stone);
}

TEST(ItemPoolTripTest, SendingBackAStackedItemLeavesTheStackAtOnceWithItsFlightEnded) {
  PooledStones shop;
  ItemCollectable& bottom = shop.Fetch();
  ItemCollectable& top = shop.Fetch();
  shop.Frames(1);
  shop.stack->AddNewItem(&bottom.Node());
  shop.stack->AddNewItem(&top.Node());
  ASSERT_TRUE(top.lerping);

  shop.pool->Return(top.Object());
  EXPECT_EQ(shop.stack->GetTotalCollectedItems(), 1);
  EXPECT_TRUE(shop.InPool(top));
  EXPECT_FALSE(top.lerping);
  EXPECT_TRUE(top.collider->Enabled());

  const Vec3 resting = top.Node().Position();
  shop.Frames(4);
  EXPECT_TRUE(Exactly(top.Node().Position(), resting));
}

TEST(ItemPoolTripTest, ADelayedReturnSendsTheItemBackWhenItsTimeComes) {
  PooledStones shop;
  ItemCollectable& stone = shop.Fetch();
  shop.stack->AddItem(&stone.Node());
  stone.ReturnObjToPool(0.5f);
  EXPECT_EQ(stone.GetWaitTimeToLerp(), 0.1f);  // the delay is not the flight time
  shop.Frames(3);
  EXPECT_EQ(shop.stack->GetTotalCollectedItems(), 1);
  shop.Frames(1);
  EXPECT_TRUE(shop.InPool(stone));
  EXPECT_EQ(shop.stack->GetTotalCollectedItems(), 0);
}

TEST(ItemPoolTripTest, ADelayedReturnOfAnItemSwitchedOffMeanwhileDoesNothing) {
  PooledStones shop;
  ItemCollectable& stone = shop.Fetch();
  shop.stack->AddItem(&stone.Node());
  stone.ReturnObjToPool(0.5f);
  stone.Object().SetActive(false);  // as a trash volume does
  shop.Frames(4);
  EXPECT_EQ(stone.Object().Parent(), &shop.stack->Object());
}

}  // namespace
}  // namespace larkspin
