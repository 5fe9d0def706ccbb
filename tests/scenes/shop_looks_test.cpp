// What the shop shows: the screens at launch, the pads' money hints, and props standing on the
// floor instead of half under it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "economy/collect_money_trigger.h"
#include "items/item_collectable.h"
#include "items/item_stack_holder.h"
#include "platform/ui/button.h"
#include "platform/core/named_pool.h"
#include "platform/ui/shape_renderer.h"
#include "scenes/shop_fixture.h"
#include "ui/ui_manager.h"

namespace larkspin {
namespace {

class ShopLooks : public test::ShopFixture {
 protected:
  void ForEachObject(const std::function<void(SceneObject&)>& visit) {
    std::function<void(SceneNode&)> walk = [&](SceneNode& node) {
      visit(node.Object());
      for (SceneNode* child : node.Children()) walk(*child);
    };
    // The templates kept for copying are not part of the shop.
    for (SceneNode* top : scene.RootNode().Children())
      if (top->Object().Name() != "[prefabs]") walk(*top);
  }
};

bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* o = &object; o; o = o->Parent())
    if (o == &ancestor) return true;
  return false;
}

TEST_F(ShopLooks, TheGameplayHudStaysHiddenUnderTheMenuUntilPlayIsTapped) {
  ASSERT_TRUE(loaded);
  scene.Step(test::kFrame);
  SceneObject& menu = Object("HUD/Menu");
  SceneObject& gameplay = Object("HUD/GamePlay");
  EXPECT_TRUE(menu.ActiveInScene());
  EXPECT_FALSE(gameplay.ActiveInScene());

  ASSERT_TRUE(Get<Button>("HUD/Menu/Play")->Click());
  scene.Step(test::kFrame);
  EXPECT_FALSE(menu.ActiveInScene());
  EXPECT_TRUE(gameplay.ActiveInScene());
  EXPECT_TRUE(Object("HUD/GamePlay/Joystick").ActiveInScene());
  EXPECT_TRUE(Object("HUD/GamePlay/CashIcon").ActiveInScene());
}

TEST_F(ShopLooks, EachCashPadHidesItsOwnHintAndNeverTheHudIcon) {
  ASSERT_TRUE(loaded);
  const UIManager& ui = *Get<UIManager>("UI");
  SceneObject& hud = Object("HUD");
  int pads = 0;
  ForEachObject([&](SceneObject& object) {
    const auto* zone = object.GetComponent<CollectMoneyTrigger>();
    if (!zone) return;
    ++pads;
    SCOPED_TRACE(object.Path());
    ASSERT_NE(zone->moneyIcon, nullptr);
    EXPECT_NE(zone->moneyIcon, ui.coinTransform);
    EXPECT_NE(zone->moneyIcon, ui.coinAnime);
    EXPECT_FALSE(IsWithin(*zone->moneyIcon, hud));
    EXPECT_TRUE(IsWithin(*zone->moneyIcon, object));
  });
  EXPECT_EQ(pads, 3);
}

// A stack's children are its items, so a drawn part hung under a stack would count as one.
TEST_F(ShopLooks, StacksHoldNothingButItemsAtLaunch) {
  ASSERT_TRUE(loaded);
  ForEachObject([](SceneObject& object) {
    if (!object.GetComponent<ItemStackHolder>()) return;
    for (SceneNode* child : object.Node().Children())
      EXPECT_NE(child->Object().GetComponent<ItemCollectable>(), nullptr)
          << object.Path() << " holds " << child->Object().Path();
  });
}

// Primitives are centred on their node, so the lowest corner of the drawn unit shape tells
// whether a prop sinks into the floor.
TEST_F(ShopLooks, DrawnPropsStandOnTheFloorAndTheTablesKeepOffTheVisitLane) {
  ASSERT_TRUE(loaded);
  constexpr float kTableLane = 6.5f;
  constexpr float kCustomerHalfWidth = 0.3f;
  ASSERT_NE(NamedPool::Instance(), nullptr);
  const SceneObject& pool = NamedPool::Instance()->Object();
  ForEachObject([&](SceneObject& object) {
    const auto* look = object.GetComponent<ShapeRenderer>();
    // Pooled effects are drawn as bursts, not as their shapes.
    if (!look || IsWithin(object, pool) || object.Name() == "Floor") return;
    const PrimitiveShape shape = look->shape;
    if (shape != PrimitiveShape::Box && shape != PrimitiveShape::Cylinder && shape != PrimitiveShape::Sphere &&
        shape != PrimitiveShape::Capsule)
      return;
    float lowest = INFINITY;
    float streetmost = -INFINITY;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f})
        for (float z : {-0.5f, 0.5f}) {
          const Vec3 corner = object.Node().TransformPoint({x, y, z});
          lowest = std::min(lowest, corner.y);
          streetmost = std::max(streetmost, corner.z);
        }
    EXPECT_GE(lowest, -0.001f) << object.Path();
    if (object.Path().find("Table/Look") != std::string::npos) {
      EXPECT_LE(streetmost, kTableLane - kCustomerHalfWidth) << object.Path();
    }
  });
}

}  // namespace
}  // namespace larkspin
