/*
 * Loads scene text through the component registry and reads the decoration components back field
 * by field. It covers numbers, colours, vectors, curves, enum values and references to other
 * objects, then the message for a shape name that is not registered. RegisterGameComponents has to
 * run before each load, so that the type and shape names are known.
 */
#include <gtest/gtest.h>

#include "catalog/game_components.h"
#include "catalog/game_shapes.h"
#include "feedback/random_sparkle_effect.h"
#include "feedback/rotate.h"
#include "feedback/scale_on_trigger.h"
#include "feedback/value_curve_example.h"
#include "feedback/value_curve_example2.h"
#include "platform/core/scene.h"
#include "platform/scene_files/scene_loader.h"
#include "platform/ui/shape_renderer.h"

namespace larkspin {
namespace {

TEST(DecorationsSceneFileTest, SceneFilesSetEveryDesignerFieldByItsName) {
  RegisterGameComponents();
  Scene scene;
  // Each object carries different kinds of field, and the values are chosen so that a field left
  // unread would show up. The path "Spot/Base" refers to a child written after the component that
  // uses it.
  const SceneLoadResult result = LoadSceneText(scene, R"({"objects": [
    {"name": "Sign", "components": [{"type": "Rotate", "speed": -45},
                                    {"type": "ShapeRenderer", "shape": "Crown", "color": [1, 0.8, 0]}]},
    {"name": "Tray", "components": [{"type": "RandomSparkleEffect"}]},
    {"name": "Spot", "components": [{"type": "ScaleOnTrigger", "objToScale": "Spot/Base",
      "targetScale": [1.1, 1.2, 1.3], "duration": 0.5, "ease": "BounceOut"}],
     "children": [{"name": "Base"}]},
    {"name": "Gem", "components": [{"type": "ShapeRenderer", "shape": 5},
      {"type": "ValueCurveExample", "target": "Sign", "animCurve": [[0, 0], [1, 1]], "minDistance": 3}]},
    {"name": "Flyer", "components": [{"type": "ValueCurveExample2", "targetA": "Sign", "TargetB": "Gem",
      "lerpCurve": [[0, 0], [0.5, 1], [1, 0]], "lerpOffset": [0, 2, 0], "lerpTime": 4}]}]})",
                                               "shop.json", ".");
  // Stops here on a failed load, because the lookups below are dereferenced without a null check.
  ASSERT_TRUE(result.ok) << result.error;

  EXPECT_FLOAT_EQ(scene.Find("Sign")->GetComponent<Rotate>()->speed, -45.0f);
  const auto& crown = *scene.Find("Sign")->GetComponent<ShapeRenderer>();
  EXPECT_EQ(crown.shape, GameShape::Crown);
  // The file gives three colour channels; alpha is filled in as 1.
  EXPECT_EQ(crown.MainColor(), Color(1, 0.8f, 0, 1));
  EXPECT_NE(scene.Find("Tray")->GetComponent<RandomSparkleEffect>(), nullptr);

  const auto& spot = *scene.Find("Spot")->GetComponent<ScaleOnTrigger>();
  EXPECT_EQ(spot.objToScale, scene.Find("Spot/Base"));
  EXPECT_EQ(spot.targetScale, Vec3(1.1f, 1.2f, 1.3f));
  EXPECT_FLOAT_EQ(spot.duration, 0.5f);
  EXPECT_EQ(spot.ease, EaseType::BounceOut);

  // A shape may also be given by number, counted from zero in the order Box, Sphere, Cylinder,
  // Capsule, Stone, Diamond, so 5 is Diamond.
  EXPECT_EQ(scene.Find("Gem")->GetComponent<ShapeRenderer>()->shape, GameShape::Diamond);
  const auto& tint = *scene.Find("Gem")->GetComponent<ValueCurveExample>();
  EXPECT_EQ(tint.target, scene.Find("Sign"));
  EXPECT_FLOAT_EQ(tint.animCurve.Evaluate(1.0f), 1.0f);
  EXPECT_FLOAT_EQ(tint.minDistance, 3.0f);

  const auto& flyer = *scene.Find("Flyer")->GetComponent<ValueCurveExample2>();
  EXPECT_EQ(flyer.targetA, scene.Find("Sign"));
  EXPECT_EQ(flyer.TargetB, scene.Find("Gem"));
  // The middle key is the telling one: both end keys are 0, so a curve that lost it could not give
  // 1 here.
  EXPECT_FLOAT_EQ(flyer.lerpCurve.Evaluate(0.5f), 1.0f);
  EXPECT_EQ(flyer.lerpOffset, Vec3(0, 2, 0));
  EXPECT_FLOAT_EQ(flyer.lerpTime, 4.0f);
}

TEST(DecorationsSceneFileTest, AnUnknownShapeNamesTheChoices) {
  RegisterGameComponents();
  RegisterGameComponents();  // a second start-up names no shape twice
  Scene scene;
  const SceneLoadResult result = LoadSceneText(
      scene, R"({"objects": [{"name": "Gem", "components": [{"type": "ShapeRenderer", "shape": "Pearl"}]}]})",
      "shop.json", ".");
  // The message gives the path to the field, every accepted name once, and the value found.
  EXPECT_EQ(result.error,
            "shop.json: /objects/0/components/0/shape: expected one of PrimitiveShape (Box, Sphere, "
            "Cylinder, Capsule, Stone, Diamond, Ring, Crown, Note, Character), got string \"Pearl\"");
}

}  // namespace
}  // namespace larkspin
