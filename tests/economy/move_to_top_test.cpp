#include "economy/move_to_top.h"

#include <gtest/gtest.h>

#include "money_shop.h"

namespace larkspin {
namespace {

using test::MoneyShop;
using test::Near;
using test::SavedGame;

// Unlike the collected notes' flight, this one keeps the end point it took when the note was
// enabled, wherever the camera goes meanwhile.
TEST(MoveToTopTest, FliesToTheIconPointTakenWhenEnabledAndSwitchesOffWhenItsClockEnds) {
  SavedGame saved;
  MoneyShop shop(saved);
  MoveToTop* flight = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& note = shop.scene.CreateObject("Note");
    note.Node().SetPosition({2, 0, 3});
    flight = &note.AddComponent<MoveToTop>();
    flight->currentMoveSpeed = 2.0f;
    flight->curve = ValueCurve::Linear(0, 0, 1, 1);
  }
  shop.Frames(1);
  const Vec3 target = shop.camera->ScreenToWorldPoint(shop.icon->Node().Position() + flight->offset);
  EXPECT_EQ(flight->ui_element_object, shop.icon);
  EXPECT_EQ(flight->UIcamera, shop.camera);
  shop.Frames(5);
  EXPECT_TRUE(Near(flight->Node().Position(), {2, 0, 3}));

  flight->move = true;
  SceneNode& camera = shop.camera->Node();
  for (int frame = 1; frame < 25; ++frame) {
    camera.Translate({0.5f, 0, 0});
    shop.Frames(1);
    ASSERT_TRUE(flight->Object().ActiveSelf()) << "frame " << frame;
  }
  shop.Frames(1);  // the clock reaches 1 at half a second
  EXPECT_FALSE(flight->Object().ActiveSelf());
  EXPECT_FALSE(flight->move);
  EXPECT_TRUE(Near(flight->Node().Position(), target, 1e-3f));
}

}  // namespace
}  // namespace larkspin
