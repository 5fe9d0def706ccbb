/*
 * Moves a visitor onto and off a trigger spot and checks the scale of the object that should
 * swell. Spot builds the scene, and the tests then tag the visitor, place it and let enough frames
 * pass for the scale to settle. Scales are compared locally, so the base's result does not include
 * the spot's own scale of 2.
 */
#include "feedback/scale_on_trigger.h"

#include <gtest/gtest.h>

#include "items/tags.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;
// The swell takes 1.5 / 0.125 = 12 frames, which leaves two for noticing the visitor.
constexpr int kFramesToSettle = 14;  // the 1.5 s swell, and the frame that notices the visitor

// An unlock spot of scale 2 that swells by 1.2, and a visitor that can walk onto it.
struct Spot {
  explicit Spot(bool scaleTheBase) {
    spot.Node().SetLocalScale(Vec3(2.0f));
    spot.AddComponent<TriggerVolume>();
    SceneObject& base = scene.CreateObject("Base", &spot);
    base.Node().SetLocalScale(Vec3(0.5f));
    swollen = scaleTheBase ? &base : &spot;
    auto& scaler = spot.AddComponent<ScaleOnTrigger>();
    scaler.targetScale = Vec3(1.2f);
    // Left unset in the other case, where the script has to scale the object it sits on.
    if (scaleTheBase) scaler.objToScale = &base;
    visitor.Node().SetLocalPosition({10, 0, 0});
    visitor.AddComponent<TriggerVolume>();
    // One frame passes with the visitor 10 units away, so that its later move is a real entry.
    Frames(1);
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  void ExpectScale(float expected) const {
    const Vec3 scale = swollen->Node().LocalScale();
    EXPECT_NEAR(scale.x, expected, 1e-5f);
    EXPECT_NEAR(scale.y, expected, 1e-5f);
    EXPECT_NEAR(scale.z, expected, 1e-5f);
  }

  Scene scene;
  SceneObject& spot = scene.CreateObject("Spot");
  SceneObject& visitor = scene.CreateObject("Visitor");
  SceneObject* swollen = nullptr;
};

TEST(ScaleOnTriggerTest, SwellsByTheFactorWhileThePlayerStandsThereAndShrinksBackAfter) {
  struct Case {
    bool scaleTheBase;
    float own;
  };
  for (const Case c : {Case{false, 2.0f}, Case{true, 0.5f}}) {
    SCOPED_TRACE(c.scaleTheBase ? "the designer's object" : "its own object");
    Spot spot(c.scaleTheBase);
    // The tag is set before the move, so it is already there when the overlap is noticed.
    spot.visitor.SetTag(tags::Player);
    spot.visitor.Node().SetLocalPosition({0, 0, 0});
    spot.Frames(kFramesToSettle);
    spot.ExpectScale(c.own * 1.2f);
    spot.Frames(kFramesToSettle);  // stays while the player stands there
    // A factor applied again on each frame or visit check would show here: 2 must stay at 2.4, not
    // grow to 2.88.
    spot.ExpectScale(c.own * 1.2f);
    spot.visitor.Node().SetLocalPosition({10, 0, 0});
    spot.Frames(kFramesToSettle);
    spot.ExpectScale(c.own);
  }
}

TEST(ScaleOnTriggerTest, AVisitorThatIsNotThePlayerChangesNothing) {
  Spot spot(false);
  spot.visitor.SetTag(tags::Customer);
  spot.visitor.Node().SetLocalPosition({0, 0, 0});
  spot.Frames(kFramesToSettle);
  spot.visitor.Node().SetLocalPosition({10, 0, 0});
  spot.Frames(kFramesToSettle);
  spot.ExpectScale(2.0f);
}

}  // namespace
}  // namespace larkspin
