// When an errand at its place is over: once it got what it came for, or once what it watches
// has stood still for its patience, counted from a first wait after arriving.

#include "app/autoplay/errand_progress.h"

#include <gtest/gtest.h>

#include "app/autoplay/shop_parts.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

// Plays short errands against a bare scene holding one carrier, with time passed in as plain
// numbers, so nothing here waits on a clock. A test begins the progress with a reading at 10 s,
// adds stones under the back, then asks whether the errand is over at chosen moments.
struct Carrier {
  Scene scene;
  ItemStackHolder* back = nullptr;
  ShopParts parts;

  Carrier() {
    {
      // The inner block ends the build scope before the first step, with the stack size already
      // set.
      Scene::BuildScope build(scene);
      back = &scene.CreateObject("Back").AddComponent<ItemStackHolder>();
      back->maxStackSize = 8;
    }
    scene.Step(0.02f);
  }

  void Take(int count) {
    for (int i = 0; i < count; ++i) {
      scene.CreateObject("Stone", &back->Object()).AddComponent<ItemCollectable>();
    }
  }
  // Takes a fresh reading on each call, so stones added since the last call are seen at `now`.
  bool IsOver(ErrandProgress& progress, float now) { return progress.IsOver(ShopReading(parts, *back), now); }
};

const Errand kTakeThree{ErrandKind::Take, nullptr, ItemType::Stone, 3, nullptr, 0.6f};

TEST(ErrandProgressTest, ATakeIsOverOnceTheAmountHasArrived) {
  Carrier carrier;
  ErrandProgress progress;
  progress.Begin(kTakeThree, ShopReading(carrier.parts, *carrier.back), 10.0f);
  carrier.Take(2);
  EXPECT_FALSE(carrier.IsOver(progress, 10.5f));
  carrier.Take(1);
  // The third stone ends it: the change seen at 10.5 would otherwise keep patience running until
  // 11.1.
  EXPECT_TRUE(carrier.IsOver(progress, 10.6f));
  EXPECT_TRUE(progress.MadeProgress());
}

TEST(ErrandProgressTest, StandingStillIsOverAfterTheFirstWaitAndThePatience) {
  Carrier carrier;
  ErrandProgress progress;
  progress.Begin(kTakeThree, ShopReading(carrier.parts, *carrier.back), 10.0f);
  const float end = 10.0f + ErrandProgress::kFirstWait + kTakeThree.patience;
  EXPECT_FALSE(carrier.IsOver(progress, end - 0.01f));
  // The bound is inclusive: over exactly at the deadline, not 0.01 s earlier.
  EXPECT_TRUE(carrier.IsOver(progress, end));
  EXPECT_FALSE(progress.MadeProgress());
}

TEST(ErrandProgressTest, EachChangeStartsThePatienceAgain) {
  Carrier carrier;
  ErrandProgress progress;
  progress.Begin(kTakeThree, ShopReading(carrier.parts, *carrier.back), 10.0f);
  carrier.Take(1);
  // This call also dates the change: the stone is first seen at 11.0, so patience of 0.6 runs out
  // at 11.6, with no first wait added again.
  EXPECT_FALSE(carrier.IsOver(progress, 11.0f));
  EXPECT_FALSE(carrier.IsOver(progress, 11.0f + kTakeThree.patience - 0.01f));
  EXPECT_TRUE(carrier.IsOver(progress, 11.0f + kTakeThree.patience));
}

}  // namespace
}  // namespace larkspin
