/*
 * Tests a marker that shows a child object for one and a half seconds when an item lands or when
 * asked directly. A frame is an eighth of a second, so that time is 12 frames, and the first two
 * tests also check the frame just before the marker is hidden.
 */
#include "items/on_object_disable.h"

#include <gtest/gtest.h>

#include "item_scene.h"

namespace larkspin {
namespace {

using test::kFrame;

// A stone with a switched-off sparkle hanging under it; one frame has run.
struct Sparkling {
  Scene scene;
  SceneObject& stone = scene.CreateObject("Stone");
  SceneObject& sparkle = scene.CreateObject("Sparkle", &stone);
  OnObjectDisable* marker = nullptr;
  ItemCollectable* item = nullptr;

  Sparkling() {
    sparkle.SetActive(false);
    marker = &stone.AddComponent<OnObjectDisable>();
    marker->obj = &sparkle;
    item = &test::EquipItem(stone, ItemType::Stone);  // finds the marker when enabled
    scene.Step(kFrame);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  // Reads the sparkle's own flag, so a switched-off stone does not make it look hidden.
  bool Shown() const { return sparkle.ActiveSelf(); }
};

TEST(OnObjectDisableTest, ALandingShowsTheMarkerForOneAndAHalfSeconds) {
  Sparkling s;
  // A quarter of a second is two frames, so the item is still moving after the first.
  s.item->SetTimeToLerp(0.25f);
  s.item->LerpToStack({0, 1, 0});
  s.Frames(1);
  EXPECT_FALSE(s.Shown());
  s.Frames(1);  // lands
  EXPECT_TRUE(s.Shown());
  s.Frames(11);
  EXPECT_TRUE(s.Shown());
  s.Frames(1);
  EXPECT_FALSE(s.Shown());
}

TEST(OnObjectDisableTest, ShowingAgainKeepsTheMarkerUntilOneAndAHalfSecondsAfterTheLastCall) {
  Sparkling s;
  s.marker->ShowObjectOnScreen();
  s.Frames(8);  // 1 s
  s.marker->ShowObjectOnScreen();
  s.Frames(4);  // when the first call would have hidden it
  EXPECT_TRUE(s.Shown());
  // Now 11 frames since the second call, one short of 12.
  s.Frames(7);
  EXPECT_TRUE(s.Shown());
  s.Frames(1);
  EXPECT_FALSE(s.Shown());
}

TEST(OnObjectDisableTest, TheMarkerIsHiddenOnTimeEvenWhenTheItemWasPutAwayMeanwhile) {
  Sparkling s;
  s.marker->ShowObjectOnScreen();
  s.stone.SetActive(false);
  s.Frames(12);
  EXPECT_FALSE(s.Shown());
}

}  // namespace
}  // namespace larkspin
