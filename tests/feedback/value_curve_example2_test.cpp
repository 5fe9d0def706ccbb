/*
 * Follows a gem on its way between two objects and checks its world position after given times.
 * The expected position is the straight line from A to B at time / 3 s, plus the offset (0, 2, 0)
 * scaled by the curve. Each Carried owns a fresh scene, so its time starts at zero.
 */
#include "feedback/value_curve_example2.h"

#include <gtest/gtest.h>

#include "platform/services/key_input.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// A gem carried from A (the origin) to B (6, 0, 0) in 3 s, lifted by 2 along a curve; it starts
// at (0, 5, 0).
struct Carried {
  explicit Carried(ValueCurve lift) {
    b.Node().SetLocalPosition({6, 0, 0});
    // Away from A on purpose, so a return to the starting place cannot be mistaken for a return to
    // A.
    gem.Node().SetLocalPosition({0, 5, 0});
    auto& way = gem.AddComponent<ValueCurveExample2>();
    way.targetA = &a;
    way.TargetB = &b;
    way.lerpCurve = std::move(lift);
    way.lerpOffset = {0, 2, 0};
  }
  Vec3 After(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) scene.Step(kFrame);
    return gem.Node().Position();
  }

  Scene scene;
  SceneObject& a = scene.CreateObject("A");
  SceneObject& b = scene.CreateObject("B");
  SceneObject& gem = scene.CreateObject("Gem");
};

ValueCurve Arch() {
  ValueCurve arch;
  arch.AddKey({0.0f, 0.0f});
  arch.AddKey({0.5f, 1.0f});
  arch.AddKey({1.0f, 0.0f});
  return arch;
}

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(ValueCurveExample2Test, ReachesTheEndAfterItsTimeAndRestsThere) {
  struct Case {
    const char* name;
    ValueCurve lift;
    float seconds;
    Vec3 expected;
  };
  const Case cases[] = {
      {"half way, at the top of the arch", Arch(), 1.5f, {3, 2, 0}},
      {"the end", Arch(), 3.0f, {6, 0, 0}},
      {"long after", Arch(), 5.0f, {6, 0, 0}},
      {"a curve that ends lifted", ValueCurve::Linear(0, 0, 1, 1), 5.0f, {6, 2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Carried carried(c.lift);
    ExpectNear(carried.After(c.seconds), c.expected);
  }
}

TEST(ValueCurveExample2Test, FollowsAMovingEnd) {
  Carried carried(Arch());
  // The 3 s are over, so the gem rests at B and must follow B's move within one frame.
  carried.After(4.0f);
  carried.b.Node().SetLocalPosition({6, 0, 6});
  ExpectNear(carried.After(kFrame), {6, 0, 6});
}

TEST(ValueCurveExample2Test, TheKeyRSendsItBackToWhereItStartedAndTheWayBeginsAgain) {
  Carried carried(ValueCurve::Constant(0, 1, 0));
  carried.After(2.0f);
  carried.scene.GetServices().keys->Press(Key::R);
  ExpectNear(carried.After(kFrame), {0, 5, 0});
  // The frame after the return is the first of the new way: 6 * 0.125 / 3 = 0.25 along x, with no
  // lift from the zero curve.
  ExpectNear(carried.After(kFrame), {6.0f * kFrame / 3.0f, 0, 0});
}

}  // namespace
}  // namespace larkspin
