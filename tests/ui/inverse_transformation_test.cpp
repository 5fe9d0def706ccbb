/*
 * Checks that a child keeps the world rotation given in myEulerAngle while its parent turns, with
 * one fixed step enough after each turn.
 */
#include "ui/inverse_transformation.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

TEST(InverseTransformationTest, HoldsItsWorldAnglesWhateverItsParentDoes) {
  Scene scene;
  SceneObject& customer = scene.CreateObject("Customer");
  SceneObject& label = scene.CreateObject("DemandLabel", &customer);
  auto& hold = label.AddComponent<InverseTransformation>();
  hold.myEulerAngle = {60, 0, 0};
  for (const float yaw : {0.0f, 90.0f, 215.0f}) {
    // The parent is also tilted 10 degrees about z, so cancelling the yaw alone would miss the
    // limit below.
    customer.Node().SetEulerAngles({0, yaw, 10});
    scene.Step(Scene::kFixedStep);
    EXPECT_LT(AngleBetween(label.Node().Rotation(), EulerToQuat({60, 0, 0})), 0.01f) << "parent yaw " << yaw;
  }
}

}  // namespace
}  // namespace larkspin
