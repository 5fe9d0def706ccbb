/*
 * Turns a prop for a set time and compares its rotation with speed times time. At 20 degrees a
 * second, 4.5 s gives 90 degrees and 18 s gives 360, the same as none.
 */
#include "feedback/rotate.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;

// Steps of 0.125 add up exactly in a float, so 4.5 s is exactly 36 frames.
void Seconds(Scene& scene, float seconds) {
  for (float t = 0.0f; t < seconds; t += kFrame) scene.Step(kFrame);
}

TEST(RotateTest, AtTwentyDegreesASecondAPropTurnsAFullCircleIn18Seconds) {
  struct Case {
    float seconds;
    float yaw;
  };
  for (const Case c : {Case{4.5f, 90.0f}, Case{9.0f, 180.0f}, Case{18.0f, 0.0f}}) {
    SCOPED_TRACE(c.seconds);
    Scene scene;
    SceneObject& prop = scene.CreateObject("Ring");
    prop.AddComponent<Rotate>();
    Seconds(scene, c.seconds);
    EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), AngleAxis(c.yaw, kUp)), 0.01f);
  }
}

TEST(RotateTest, TurnsAboutThePropsOwnVerticalAxisWhenItIsTilted) {
  Scene scene;
  SceneObject& prop = scene.CreateObject("Sign");
  const Quat tilt = EulerToQuat({0, 0, 30});
  prop.Node().SetLocalRotation(tilt);
  const Vec3 up = prop.Node().Up();
  prop.AddComponent<Rotate>();
  Seconds(scene, 4.5f);
  // With the yaw on the right of the tilt, the turn is about the prop's own tilted axis, so its up
  // vector must not move.
  EXPECT_LT(AngleBetween(prop.Node().LocalRotation(), tilt * AngleAxis(90.0f, kUp)), 0.01f);
  EXPECT_LT(glm::length(prop.Node().Up() - up), 1e-4f);
}

}  // namespace
}  // namespace larkspin
