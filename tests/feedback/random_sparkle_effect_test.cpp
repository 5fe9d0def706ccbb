/*
 * Runs the sparkle effect over a small tray of items and watches which markers become active.
 * Items are added as children of the effect's node, and a marker counts as sparkling while its own
 * active flag is set. Time moves in frames of 0.125 s, twelve to an interval.
 */
#include "feedback/random_sparkle_effect.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "items/on_object_disable.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;
constexpr int kFramesPerInterval = 12;  // 1.5 s

// A tray of items under the effect's node; each marked item has a sparkle marker of its own.
struct Tray {
  // The scene comes first because the references below are initialised from it, in the order they
  // are declared.
  Scene scene{7};
  SceneObject& tray = scene.CreateObject("Tray");
  RandomSparkleEffect& effect = tray.AddComponent<RandomSparkleEffect>();
  std::vector<SceneObject*> markers;

  void AddItem(bool marked) {
    SceneObject& item = scene.CreateObject("Item", &tray);
    if (!marked) return;
    SceneObject& marker = scene.CreateObject("Sparkle", &item);
    // Markers start switched off, so one that is found active was switched on by the effect.
    marker.SetActive(false);
    item.AddComponent<OnObjectDisable>().obj = &marker;
    markers.push_back(&marker);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  int Sparkling() const {
    int shown = 0;
    for (const SceneObject* marker : markers) shown += marker->ActiveSelf() ? 1 : 0;
    return shown;
  }
};

TEST(RandomSparkleEffectTest, AnEmptyNodeDoesNothingAndKeepsLookingEveryInterval) {
  Tray tray;
  tray.Frames(3 * kFramesPerInterval);
  // The look is still scheduled after three intervals without items, which is why an item added
  // later is found.
  EXPECT_TRUE(tray.effect.IsInvoking("SparkleObject"));
  tray.AddItem(true);
  EXPECT_EQ(tray.Sparkling(), 0);
  tray.Frames(kFramesPerInterval);  // the next look comes within one interval
  EXPECT_EQ(tray.Sparkling(), 1);
}

TEST(RandomSparkleEffectTest, EveryMarkedItemGetsItsTurnAndAtMostOneSparklesAtATime) {
  Tray tray;
  for (const bool marked : {true, false, true, true}) tray.AddItem(marked);
  std::set<const SceneObject*> sparkled;
  // Frames are taken singly, so two markers overlapping for just one frame would be caught. Forty
  // intervals give the three markers 60 s to take their turns.
  for (int frame = 0; frame < 40 * kFramesPerInterval; ++frame) {
    tray.Frames(1);
    ASSERT_LE(tray.Sparkling(), 1) << "frame " << frame;
    for (const SceneObject* marker : tray.markers)
      if (marker->ActiveSelf()) sparkled.insert(marker);
  }
  EXPECT_EQ(sparkled.size(), tray.markers.size());
}

}  // namespace
}  // namespace larkspin
