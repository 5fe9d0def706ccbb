/*
 * Loads a small shop scene from JSON text and checks how the pool in it builds, hands out, grows
 * and takes back copies. The fixture loads the scene anew for its tests and then asks
 * NamedPool::Instance() for the pool, so that call has to follow the load. What makes a copy taken
 * is its being switched on, not its being fetched, so the tests pair Get with SetActive to fill
 * the pool. The last test does without the fixture, because it needs to outlive the scene and look
 * at the instance afterwards.
 */
#include "platform/core/named_pool.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

// Two stones that never grow, and rubies handed out as "Gem" that do.
constexpr const char* kShop = R"({
  "prefabs": [
    { "name": "Stone", "tag": "Item", "components": [{ "type": "TriggerVolume", "size": [0.2, 0.2, 0.2] }] },
    { "name": "Ruby", "children": [{ "name": "Facet" }] }
  ],
  "objects": [
    { "name": "Pool", "position": [0, -10, 0], "components": [{ "type": "NamedPool", "templates": [
      { "prefab": "@Stone", "copies": 2 },
      { "name": "Gem", "prefab": "@Ruby", "copies": 1, "canGrow": true }
    ] }] },
    { "name": "Stack", "position": [4, 1, 0] }
  ]
})";

class NamedPoolTest : public testing::Test {
 protected:
  // Components are registered before the load, since the JSON names their types. gtest's ASSERT
  // macros return from the function and so can't be used in a constructor; a failed load is
  // recorded here and the fixture's tests begin by asserting pool_ instead.
  NamedPoolTest() {
    RegisterEngineComponents();
    const SceneLoadResult result = LoadSceneText(scene_, kShop, "shop.json", ".");
    EXPECT_TRUE(result.ok) << result.error;
    pool_ = NamedPool::Instance();
    stack_ = scene_.Find("Stack");
  }

  SceneObject& PoolObject() const { return pool_->Object(); }

  // Owns the objects that pool_ and stack_ point into, so neither pointer may be used once the
  // scene is gone.
  Scene scene_;
  NamedPool* pool_ = nullptr;
  SceneObject* stack_ = nullptr;
};

TEST_F(NamedPoolTest, MakesSwitchedOffCopiesUnderThePoolNamedAsTheirTemplate) {
  ASSERT_NE(pool_, nullptr);
  EXPECT_EQ(pool_->CopyCount("Stone"), 2);
  EXPECT_EQ(pool_->CopyCount("Gem"), 1);
  // The second template has a name of its own, "Gem", which replaces its prefab's name for
  // lookups; "Ruby" therefore counts no copies.
  EXPECT_EQ(pool_->CopyCount("Ruby"), 0);
  // Copies hang in template order: two stones at 0 and 1, then the gem at 2.
  ASSERT_EQ(PoolObject().Node().ChildCount(), 3);
  const char* names[] = {"Stone", "Stone", "Gem"};
  for (int i = 0; i < 3; ++i) {
    const SceneObject& copy = PoolObject().Node().Child(i).Object();
    EXPECT_EQ(copy.Name(), names[i]);
    EXPECT_FALSE(copy.ActiveSelf());
  }
  const SceneObject& stone = PoolObject().Node().Child(0).Object();
  EXPECT_EQ(stone.Tag(), "Item");
  // The copy has been inactive since it was made, so its components haven't been created yet.
  EXPECT_FALSE(stone.GetComponent<TriggerVolume>()->IsCreated());
  EXPECT_NE(PoolObject().Node().Child(2).Object().FindChild("Facet"), nullptr);
}

TEST_F(NamedPoolTest, AnswersTheFirstFreeCopyStillInactiveAndInPlace) {
  ASSERT_NE(pool_, nullptr);
  SceneObject* stone = pool_->Get("Stone");

  ASSERT_NE(stone, nullptr);
  EXPECT_EQ(stone, &PoolObject().Node().Child(0).Object());
  EXPECT_FALSE(stone->ActiveSelf());
  EXPECT_EQ(stone->Parent(), &PoolObject());
  // The pool stands at (0, -10, 0), and the copy sits right on it.
  EXPECT_EQ(stone->Node().Position(), Vec3(0, -10, 0));
  // Fetched but never switched on: still free.
  EXPECT_EQ(pool_->Get("Stone"), stone);

  stone->SetActive(true);
  EXPECT_TRUE(stone->GetComponent<TriggerVolume>()->IsLive());
  EXPECT_EQ(pool_->InUseCount("Stone"), 1);
}

TEST_F(NamedPoolTest, SkipsCopiesInUseAndGrowsOnlyWhereTheTemplateMay) {
  ASSERT_NE(pool_, nullptr);
  SceneObject* first = pool_->Get("Stone");
  first->SetActive(true);
  SceneObject* second = pool_->Get("Stone");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  second->SetActive(true);
  // Both stones are on and their template has no canGrow, so the answer is null and the count
  // stays at 2.
  EXPECT_EQ(pool_->Get("Stone"), nullptr);
  EXPECT_EQ(pool_->CopyCount("Stone"), 2);

  SceneObject* gem = pool_->Get("Gem");
  gem->SetActive(true);
  // The single gem is in use, but its template may grow: a second copy is made, switched off like
  // the first.
  SceneObject* grown = pool_->Get("Gem");
  ASSERT_NE(grown, nullptr);
  EXPECT_NE(grown, gem);
  EXPECT_EQ(grown->Name(), "Gem");
  EXPECT_FALSE(grown->ActiveSelf());
  EXPECT_EQ(grown->Parent(), &PoolObject());
  EXPECT_EQ(pool_->CopyCount("Gem"), 2);
}

TEST_F(NamedPoolTest, AnswersNoneForANameNoTemplateHas) {
  ASSERT_NE(pool_, nullptr);
  // "Ruby" exists as a prefab, yet no template goes by that name.
  EXPECT_EQ(pool_->Get("Ruby"), nullptr);
  EXPECT_EQ(pool_->Get(""), nullptr);
}

TEST_F(NamedPoolTest, ReturnSwitchesOffAndHangsUnderThePoolWhereItStands) {
  ASSERT_NE(pool_, nullptr);
  SceneObject& stone = *pool_->Get("Stone");
  stone.SetParent(stack_, false);
  stone.Node().SetLocalPosition({0, 0.5f, 0});
  stone.SetActive(true);
  // The first stone is on by now, so this is the second copy. It stays on the stack to show that
  // Return moves just the stone it is given.
  SceneObject& other = *pool_->Get("Stone");
  other.SetParent(stack_, false);
  other.SetActive(true);
  ASSERT_EQ(stack_->Node().ChildCount(), 2);

  pool_->Return(stone);

  EXPECT_FALSE(stone.ActiveSelf());
  EXPECT_FALSE(stone.GetComponent<TriggerVolume>()->IsLive());
  EXPECT_EQ(stone.Parent(), &PoolObject());
  // The stack's (4, 1, 0) plus the local (0, 0.5, 0). Return keeps this world position even though
  // the new parent stands at y = -10.
  EXPECT_EQ(stone.Node().Position(), Vec3(4, 1.5f, 0));
  ASSERT_EQ(stack_->Node().ChildCount(), 1);
  EXPECT_EQ(&stack_->Node().Child(0).Object(), &other);
  EXPECT_EQ(pool_->Get("Stone"), &stone);
}

TEST_F(NamedPoolTest, ACopySwitchedOffElsewhereIsFreeAgain) {
  ASSERT_NE(pool_, nullptr);
  SceneObject& stone = *pool_->Get("Stone");
  stone.SetParent(stack_);
  stone.SetActive(true);
  // Takes the second stone too, leaving the pool with nothing free until the first is switched
  // off.
  pool_->Get("Stone")->SetActive(true);

  stone.SetActive(false);

  EXPECT_EQ(pool_->Get("Stone"), &stone);
  // Being free doesn't depend on the parent: the copy is found while still on the stack, and Get
  // leaves it there.
  EXPECT_EQ(stone.Parent(), stack_);
  EXPECT_EQ(pool_->InUseCount("Stone"), 1);
}

TEST(NamedPoolInstanceTest, IsThePoolOfTheLoadedSceneWhileItLasts) {
  RegisterEngineComponents();
  {
    Scene scene;
    ASSERT_TRUE(LoadSceneText(scene, kShop, "shop.json", ".").ok);
    EXPECT_EQ(NamedPool::Instance(), scene.Find("Pool")->GetComponent<NamedPool>());
  }
  EXPECT_EQ(NamedPool::Instance(), nullptr);
}

}  // namespace
}  // namespace larkspin
