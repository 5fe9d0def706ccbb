#include "player/fill_stack.h"

#include <gtest/gtest.h>

#include <vector>

#include "catalog/game_components.h"
#include "heap_allocations.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene.h"
#include "production/machine_activities.h"
#include "production/trash_bin.h"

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

// The shop around a pile of twelve stones: the player's back holds 8, the press takes stones
// onto an intake of 10 and lets in as many as its output of 12 has room for, the bin's heap holds
// 40; the ring machine takes diamonds, not stones. The machines and the bin are still locked.
struct PileInTheShop {
  static constexpr int kPile = 12;
  static constexpr int kAwayAtOnce = 8 + 10 + 12 + 40;

  Scene scene;
  FillStack* fill = nullptr;
  SceneObject* away = nullptr;

  static ItemStackHolder& Stack(SceneObject& object, int capacity) {
    auto& stack = object.AddComponent<ItemStackHolder>();
    stack.maxStackSize = capacity;
    return stack;
  }
  PileInTheShop() {
    RegisterGameComponents();
    Scene::BuildScope build(scene);
    SceneObject& stone = scene.CreateObject("Stone1");
    stone.AddComponent<ItemCollectable>().Item = ItemType::Stone;
    stone.SetActive(false);
    SceneObject& player = scene.CreateObject("Player");
    Stack(scene.CreateObject("Back", &player), 8).ifCharacter = true;
    SceneObject& machines = scene.CreateObject("Machines");
    machines.Node().SetLocalPosition({-6, 0, -4});
    const auto station = [&](const char* name, ItemType takes, int intake, int output) {
      SceneObject& at = scene.CreateObject(name, &machines);
      auto& machine = at.AddComponent<MachineActivities>();
      machine.requiredItem = takes;
      machine.itemStackHold = &Stack(scene.CreateObject("Intake", &at), intake);
      machine.outPutStack = &Stack(scene.CreateObject("Output", &at), output);
      at.SetActive(false);
    };
    station("PressStation", ItemType::Stone, 10, 12);
    station("RingStation", ItemType::Diamond, 6, 12);
    SceneObject& bin = scene.CreateObject("TrashBin");
    bin.AddComponent<TrashBin>().itemStackHold = &Stack(scene.CreateObject("Heap", &bin), 40);
    bin.SetActive(false);
    SceneObject& pile = scene.CreateObject("StonePile");
    pile.Node().SetLocalPosition({-9, 0, -5});
    fill = &pile.AddComponent<FillStack>();
    fill->delay = 1.5f;
    fill->limit = kPile;
    fill->objToFill = &stone;
    away = &scene.CreateObject("Away");
    away->Node().ReserveChildren(kAwayAtOnce + kPile);
  }
  SceneNode& Pile() const { return fill->Node(); }
};

// Known fault: a refill made new copies whenever the stones still away from the pile outnumbered
// its used-up ones, so the heap grew in play until the stones in circulation peaked.
TEST(FillStackTest, MakesAtStartAsManyCopiesAsThePileAndEveryStackAStoneCanBeAwayOn) {
  PileInTheShop shop;
  for (int frame = 0; frame < 2; ++frame) shop.scene.Step(kFrame);
  ASSERT_EQ(shop.Pile().ChildCount(), 12);
  EXPECT_EQ(shop.fill->CopyCount(), static_cast<std::size_t>(12 + 70));
  // Every refill is carried off whole; once 70 are away, the oldest are used up (switched off)
  // as new ones leave.
  std::vector<SceneObject*> carried;  // oldest first
  carried.reserve(PileInTheShop::kAwayAtOnce + PileInTheShop::kPile);
  const std::size_t objects = shop.scene.ObjectCount();
  const std::size_t heap = heap::HeapAllocations();
  int refills = 0;
  for (int frame = 0; frame < 200 * 12; ++frame) {
    if (shop.Pile().ChildCount() == 12) {
      ++refills;
      while (shop.Pile().ChildCount() > 0) {
        SceneObject& stone = shop.Pile().Child(0).Object();
        stone.Node().SetParent(&shop.away->Node());
        carried.push_back(&stone);
      }
      while (carried.size() > static_cast<std::size_t>(PileInTheShop::kAwayAtOnce)) {
        carried.front()->SetActive(false);
        carried.erase(carried.begin());
      }
    }
    shop.scene.Step(kFrame);
  }
  EXPECT_GT(refills, 150);
  EXPECT_EQ(carried.size(), 70u);
  EXPECT_EQ(shop.scene.ObjectCount(), objects);
  EXPECT_EQ(shop.fill->CopyCount(), 82u);
  EXPECT_EQ(heap::HeapAllocations(), heap);
}

}  // namespace
}  // namespace larkspin
