/*
 * Tests a pool that fills itself with copies of a template in the first frame and then hands out
 * the first one not in use. The fixture builds the scene but runs no frame, so a test must step
 * once before it reads a copy. A copy is claimed by switching it on and given back by switching it
 * off; asking for one reserves nothing.
 */
#include "items/object_pool.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "item_scene.h"

namespace larkspin {
namespace {

using test::kFrame;

// Three diamonds made from a switched-off template before the first frame.
struct Diamonds {
  Scene scene;
  SceneObject& diamond = scene.CreateObject("Diamond");
  ObjectPool* pool = nullptr;

  Diamonds() {
    RegisterGameComponents();
    diamond.SetActive(false);
    // The scope holds back the pool's hooks until the constructor ends, so they find the template
    // and the amount already set.
    Scene::BuildScope build(scene);
    pool = &scene.CreateObject("ObjectPool").AddComponent<ObjectPool>();
    pool->DiamondToPool = &diamond;
    pool->AmountToPool = 3;
  }
  SceneObject& Copy(std::size_t i) const { return *pool->pooledDiamonds[i]; }
};

TEST(ObjectPoolTest, FillsWithSwitchedOffCopiesBeforeTheFirstFrame) {
  Diamonds d;
  EXPECT_EQ(ObjectPool::Instance, d.pool);
  EXPECT_TRUE(d.pool->pooledDiamonds.empty());
  d.scene.Step(kFrame);
  ASSERT_EQ(d.pool->pooledDiamonds.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NE(&d.Copy(i), &d.diamond);
    EXPECT_EQ(d.Copy(i).Name(), "Diamond");
    EXPECT_FALSE(d.Copy(i).ActiveSelf());
  }
  EXPECT_NE(&d.Copy(0), &d.Copy(1));
}

TEST(ObjectPoolTest, AnswersTheFirstCopyNotInUseAndNoneWhenAllAre) {
  Diamonds d;
  d.scene.Step(kFrame);
  EXPECT_EQ(d.pool->GetPooledDiamond(), &d.Copy(0));
  EXPECT_EQ(d.pool->GetPooledDiamond(), &d.Copy(0));  // never activated, so still free
  for (std::size_t i = 0; i < 3; ++i) d.Copy(i).SetActive(true);
  EXPECT_EQ(d.pool->GetPooledDiamond(), nullptr);
  d.Copy(1).SetActive(false);
  EXPECT_EQ(d.pool->GetPooledDiamond(), &d.Copy(1));
}

TEST(ObjectPoolTest, LooksOnlyAtTheFirstAmountToPoolEntriesThatExist) {
  Diamonds d;
  d.scene.Step(kFrame);
  for (std::size_t i = 0; i < 3; ++i) d.Copy(i).SetActive(true);
  SceneObject& spare = d.scene.CreateObject("Spare");
  spare.SetActive(false);
  // A fourth entry, free but beyond the AmountToPool of 3, must not be handed out.
  d.pool->pooledDiamonds.push_back(&spare);
  EXPECT_EQ(d.pool->GetPooledDiamond(), nullptr);

  d.Copy(2).SetActive(false);
  // Entry 0 is now null and entry 1 is in use, so the search must pass both and answer entry 2.
  d.pool->pooledDiamonds[0] = nullptr;
  EXPECT_EQ(d.pool->GetPooledDiamond(), &d.Copy(2));
}

TEST(ObjectPoolTest, ACopyUnderASwitchedOffParentIsFree) {
  Diamonds d;
  d.scene.Step(kFrame);
  SceneObject& shelf = d.scene.CreateObject("Shelf");
  shelf.SetActive(false);
  d.Copy(0).SetParent(&shelf);
  // Its own flag is on but the parent keeps it inactive in the scene, and the pool goes by the
  // latter.
  d.Copy(0).SetActive(true);
  EXPECT_EQ(d.pool->GetPooledDiamond(), &d.Copy(0));
}

}  // namespace
}  // namespace larkspin
