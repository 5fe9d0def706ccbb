#include "items/item_collectable.h"

#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "heap_allocations.h"
#include "item_scene.h"
#include "items/item_stack_holder.h"
#include "items/on_object_disable.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_node.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

using test::Exactly;
using test::kFrame;
using test::Near;

// An item resting at the origin of a holder that stands for the receiving stack. One frame has
// run, so the flight's first step, taken outside a frame, counts a whole frame as a real one would.
struct Flight {
  Scene scene;
  SceneObject& holder = scene.CreateObject("Holder");
  ItemCollectable& item = test::MakeItem(scene, ItemType::Stone);
  const Vec3 target{4, 0, 8};

  Flight() {
    holder.Node().SetLocalPosition({5, 5, 5});
    item.Object().SetParent(&holder, false);
    item.SetTimeToLerp(0.5f);
    scene.Step(kFrame);
  }
  Vec3 Local() const { return item.Node().LocalPosition(); }
  bool ColliderOn() const { return item.collider->Enabled(); }
};

TEST(ItemFlightTest, StepsOncePerFrameAlongTheLineAndLandsOnTheFifthStep) {
  Flight flight;
  flight.item.LerpToStack(flight.target);
  const Vec3 along[] = {{0, 0, 0}, {1, 0, 2}, {2, 0, 4}, {3, 0, 6}};
  for (const Vec3& at : along) {
    EXPECT_TRUE(flight.item.lerping);
    EXPECT_TRUE(Exactly(flight.Local(), at));
    flight.scene.Step(kFrame);
  }
  EXPECT_FALSE(flight.item.lerping);
  EXPECT_TRUE(Exactly(flight.Local(), flight.target));
}

// Starts a flight from its first frame's update, as the game's stations do.
class Thrower : public Component {
 public:
  Thrower(ItemCollectable& item, Vec3 target) : item_(item), target_(target) {}
  void OnUpdate() override {
    if (!thrown_) item_.LerpToStack(target_);
    thrown_ = true;
  }

 private:
  ItemCollectable& item_;
  Vec3 target_;
  bool thrown_ = false;
};

TEST(ItemFlightTest, AFlightStartedInAFrameTakesItsSecondStepAtThatFramesEnd) {
  Flight flight;
  flight.holder.AddComponent<Thrower>(flight.item, flight.target);
  flight.scene.Step(kFrame);  // throws: steps at t = 0 and, at the frame's end, t = 0.25
  EXPECT_TRUE(Exactly(flight.Local(), Vec3(1, 0, 2)));
  for (int i = 0; i < 3; ++i) flight.scene.Step(kFrame);
  EXPECT_FALSE(flight.item.lerping);
  EXPECT_TRUE(Exactly(flight.Local(), flight.target));
}

TEST(ItemFlightTest, TheCurveLiftsTheItemOffTheLineButNotOnLanding) {
  Flight flight;
  ValueCurve rise;
  rise.AddKey({0.0f, 0.0f});
  rise.AddKey({0.5f, 1.0f});  // and holds 1 from there on
  flight.item.SetNewCurve(rise, {0, 1, 0});
  flight.item.LerpToStack(flight.target);
  for (int i = 0; i < 2; ++i) flight.scene.Step(kFrame);
  EXPECT_TRUE(Near(flight.Local(), {2, 1, 4}));
  for (int i = 0; i < 2; ++i) flight.scene.Step(kFrame);
  EXPECT_TRUE(Exactly(flight.Local(), flight.target));
}

TEST(ItemFlightTest, ASecondFlightWhileFlyingIsIgnored) {
  Flight flight;
  flight.item.LerpToStack(flight.target);
  flight.item.LerpToStack({-8, 0, 0});
  EXPECT_EQ(flight.item.target, flight.target);
  for (int i = 0; i < 4; ++i) flight.scene.Step(kFrame);
  EXPECT_TRUE(Exactly(flight.Local(), flight.target));
}

TEST(ItemFlightTest, TheVolumeIsOffInFlightAndStaysOffAfterLanding) {
  Flight flight;
  ASSERT_TRUE(flight.ColliderOn());
  flight.item.LerpToStack(flight.target);
  EXPECT_FALSE(flight.ColliderOn());
  for (int i = 0; i < 6; ++i) flight.scene.Step(kFrame);
  EXPECT_FALSE(flight.item.lerping);
  EXPECT_FALSE(flight.ColliderOn());
  flight.item.EnableCollider(true);
  EXPECT_TRUE(flight.ColliderOn());
}

TEST(ItemFlightTest, StoppingHoldsTheItemWhereItIsWithItsVolumeOn) {
  Flight flight;
  flight.item.LerpToStack(flight.target);
  flight.scene.Step(kFrame);
  flight.item.StopLerping();
  EXPECT_FALSE(flight.item.lerping);
  EXPECT_TRUE(flight.ColliderOn());
  for (int i = 0; i < 4; ++i) flight.scene.Step(kFrame);
  EXPECT_TRUE(Exactly(flight.Local(), Vec3(1, 0, 2)));

  flight.item.LerpToStack({1, 0, 0});  // free to fly again, from where it stopped
  for (int i = 0; i < 4; ++i) flight.scene.Step(kFrame);
  EXPECT_TRUE(Exactly(flight.Local(), Vec3(1, 0, 0)));
}

TEST(ItemFlightTest, AFlightWithoutDurationLandsAtOnceAndShowsTheMarker) {
  Scene scene;
  SceneObject& marker = scene.CreateObject("Sparkle");
  marker.SetActive(false);
  ItemCollectable* item = nullptr;
  {
    Scene::BuildScope build(scene);
    SceneObject& object = scene.CreateObject("Diamond");
    object.AddComponent<OnObjectDisable>().obj = &marker;
    item = &test::EquipItem(object, ItemType::Diamond);
  }
  item->SetTimeToLerp(0.0f);
  item->LerpToStack({0, 3, 0});
  EXPECT_FALSE(item->lerping);
  EXPECT_TRUE(Exactly(item->Node().LocalPosition(), Vec3(0, 3, 0)));
  EXPECT_TRUE(marker.ActiveSelf());
}

// A pooled item is made at load with a flat default curve and handed the flight curve of each
// stack or station it is tossed to; a longer curve than it has held before must not cost an
// allocation in play.
TEST(ItemCollectableCurveTest, APooledItemTakesTheLongestLoadedFlightCurveWithoutAllocating) {
  RegisterGameComponents();
  constexpr const char* kScene = R"({
    "prefabs": [{ "name": "Stone", "components": [{ "type": "ItemCollectable" }] }],
    "objects": [
      { "name": "Pool", "components": [{ "type": "NamedPool", "templates": [{ "prefab": "@Stone", "copies": 2 }] }] },
      { "name": "Pile", "components": [{ "type": "ItemStackHolder", "maxStackSize": 4,
        "lerpCurve": [[0, 0], [0.25, 1.5, 2, 2], [0.5, 2], [0.75, 1.5, -2, -2], [1, 0]] }] }
    ]
  })";
  Scene scene;
  const SceneLoadResult loaded = LoadSceneText(scene, kScene, "shop.json", ".");
  ASSERT_TRUE(loaded.ok) << loaded.error;
  const ValueCurve& pileCurve = scene.Find("Pile")->GetComponent<ItemStackHolder>()->lerpCurve;
  ASSERT_EQ(pileCurve.Keys().size(), 5u);
  SceneObject* stone = NamedPool::Instance()->Get("Stone");
  ASSERT_NE(stone, nullptr);
  auto* item = stone->GetComponent<ItemCollectable>();

  const std::size_t before = heap::HeapAllocations();
  item->SetNewCurve(pileCurve, {0, 1, 0});
  EXPECT_EQ(heap::HeapAllocations(), before);
  EXPECT_EQ(item->lerpCurve, pileCurve);
  EXPECT_FLOAT_EQ(item->lerpCurve.Evaluate(0.5f), 2.0f);
}

}  // namespace
}  // namespace larkspin
