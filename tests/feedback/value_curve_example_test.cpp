/*
 * Places a target at set distances from a prop, runs one frame and reads the colour its renderer
 * shows. With the linear curve, red is 1 - distance / 5, and at 5 or beyond no new tint is
 * written.
 */
#include "feedback/value_curve_example.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/core/scene.h"
#include "platform/ui/shape_renderer.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// A white prop tinted by a target approaching along x, with a linear curve and the default
// distance of 5.
struct Tinted {
  Tinted() {
    // White, so that a black reading shows the colour was replaced and not just left alone.
    renderer.color = {1, 1, 1, 1};
    auto& tint = prop.AddComponent<ValueCurveExample>();
    tint.target = &target;
    tint.animCurve = ValueCurve::Linear(0, 0, 1, 1);
    target.Node().SetLocalPosition({20, 0, 0});
  }
  Color At(float distance) {
    target.Node().SetLocalPosition({distance, 0, 0});
    scene.Step(kFrame);
    return renderer.MainColor();
  }

  Scene scene;
  SceneObject& prop = scene.CreateObject("Gem");
  ShapeRenderer& renderer = prop.AddComponent<ShapeRenderer>();
  SceneObject& target = scene.CreateObject("Player");
};

TEST(ValueCurveExampleTest, TintsRedByCloseness) {
  struct Case {
    float distance;
    std::optional<float> red;  // none: the colour stays black
  };
  // For example, 4 gives 1 - 4 / 5 = 0.2, while exactly 5 already counts as out of reach.
  for (const Case c : {Case{2.5f, 0.5f}, Case{0.0f, 1.0f}, Case{4.0f, 0.2f}, Case{6.0f, {}},
                       Case{5.0f, {}}}) {
    SCOPED_TRACE(c.distance);
    Tinted tinted;
    const Color color = tinted.At(c.distance);
    EXPECT_NEAR(color.x, c.red.value_or(0.0f), 1e-5f);
    EXPECT_EQ(color.y, 0.0f);
    EXPECT_EQ(color.z, 0.0f);
    EXPECT_EQ(color.w, 1.0f);
  }
}

TEST(ValueCurveExampleTest, BeyondTheDistanceTheLastTintStays) {
  Tinted tinted;
  tinted.At(2.5f);
  // The 0.5 from distance 2.5 remains; leaving the range does not reset it to black.
  EXPECT_NEAR(tinted.At(6.0f).x, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace larkspin
