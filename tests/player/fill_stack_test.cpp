#include "player/fill_stack.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// A refiller checking every 0.5 s for three copies of a switched-off stone template.
struct Refill {
  Scene scene;
  FillStack* fill = nullptr;
  SceneObject* stone = nullptr;

  Refill() {
    RegisterGameComponents();
    Scene::BuildScope build(scene);
    stone = &scene.CreateObject("Stone");
    stone->SetTag("Stone");
    stone->SetActive(false);
    stone->Node().SetLocalPosition({9, 9, 9});
    SceneObject& pile = scene.CreateObject("Pile");
    pile.Node().SetLocalPosition({4, 0, 0});
    fill = &pile.AddComponent<FillStack>();
    fill->delay = 0.5f;
    fill->limit = 3;
    fill->objToFill = stone;
  }
  SceneNode& Pile() const { return fill->Node(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  void TakeOne() { Pile().Child(0).SetParent(nullptr); }
};

TEST(FillStackTest, AnEmptyPileIsFilledRightAwayWithFreshCopiesAtItsOrigin) {
  Refill refill;
  refill.Frames(2);
  ASSERT_EQ(refill.Pile().ChildCount(), 3);
  for (const SceneNode* copy : refill.Pile().Children()) {
    EXPECT_NE(&copy->Object(), refill.stone);
    EXPECT_TRUE(copy->Object().ActiveSelf());
    EXPECT_EQ(copy->Object().Tag(), "Stone");
    EXPECT_EQ(copy->LocalPosition(), Vec3(0.0f));
  }
}

TEST(FillStackTest, MakesNothingWhileOneIsLeftAndRefillsOnTheNextCheckOnceAllAreGone) {
  Refill refill;
  refill.Frames(2);
  refill.TakeOne();
  refill.TakeOne();
  const std::size_t objects = refill.scene.ObjectCount();
  refill.Frames(8);
  EXPECT_EQ(refill.Pile().ChildCount(), 1);
  EXPECT_EQ(refill.scene.ObjectCount(), objects);

  refill.TakeOne();
  refill.Frames(2);  // checks fall every 0.5 s from the first frame: the next one is at 1.625 s
  EXPECT_EQ(refill.Pile().ChildCount(), 0);
  refill.Frames(1);
  EXPECT_EQ(refill.Pile().ChildCount(), 3);
  EXPECT_EQ(refill.scene.ObjectCount(), objects + 3);
}

// Known fault: every refill made new objects, and as objects are never freed the scene grew for
// as long as the game ran.
TEST(FillStackTest, RefillsWithItsUsedUpCopiesFirstPlacedAsNewOnesWouldBe) {
  Refill refill;
  refill.stone->Node().SetLocalScale({2, 2, 2});
  refill.stone->Node().SetLocalEulerAngles({0, 90, 0});
  refill.Frames(2);
  ASSERT_EQ(refill.Pile().ChildCount(), 3);
  SceneObject& pressed = refill.Pile().Child(0).Object();
  SceneObject& thrown = refill.Pile().Child(1).Object();
  SceneObject& carried = refill.Pile().Child(2).Object();
  SceneObject& elsewhere = refill.scene.CreateObject("Elsewhere");
  for (SceneObject* used : {&pressed, &thrown}) {
    used->Node().SetParent(&elsewhere.Node());
    used->Node().SetLocalScale({0.1f, 0.1f, 0.1f});
    used->Node().SetLocalEulerAngles({30, 0, 0});
    used->SetActive(false);
  }
  carried.Node().SetParent(nullptr);  // still switched on: not free
  const std::size_t objects = refill.scene.ObjectCount();

  refill.Frames(4);
  ASSERT_EQ(refill.Pile().ChildCount(), 3);
  EXPECT_EQ(refill.scene.ObjectCount(), objects + 1);
  EXPECT_EQ(&refill.Pile().Child(0).Object(), &pressed);
  EXPECT_EQ(&refill.Pile().Child(1).Object(), &thrown);
  EXPECT_NE(&refill.Pile().Child(2).Object(), &carried);
  for (const SceneNode* copy : refill.Pile().Children()) {
    EXPECT_TRUE(copy->Object().ActiveSelf());
    EXPECT_EQ(copy->LocalPosition(), Vec3(0.0f));
    EXPECT_EQ(copy->LocalScale(), Vec3(2.0f));
    EXPECT_EQ(copy->LocalRotation(), refill.stone->Node().LocalRotation());
  }
}

}  // namespace
}  // namespace larkspin
