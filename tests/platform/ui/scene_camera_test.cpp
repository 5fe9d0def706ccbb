/*
 * Checks a camera's conversion between world points and screen points. The first test sends screen
 * points out to the world and back under several poses, and the others pin down the convention
 * itself with hand-worked points: pixels count from the bottom left and z is depth in front of the
 * camera.
 */
#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {
namespace {

struct CameraPose {
  const char* name;
  Vec3 position;
  Vec3 euler;
};

class SceneCameraRoundTrip : public testing::TestWithParam<CameraPose> {};

TEST_P(SceneCameraRoundTrip, ScreenAndWorldPointsConvertBothWays) {
  Scene scene;
  SceneObject& object = scene.CreateObject("camera");
  object.Node().SetPosition(GetParam().position);
  object.Node().SetEulerAngles(GetParam().euler);
  auto& camera = object.AddComponent<SceneCamera>();
  camera.SetPixelViewport(0, 0, 540, 960);

  // The points take in the centre, two opposite corners of the 540 by 960 view and a point close
  // to the camera, at various depths.
  for (Vec3 screen : {Vec3(270, 480, 10), Vec3(0, 0, 2), Vec3(540, 960, 25), Vec3(100, 700, 0.5f)}) {
    const Vec3 world = camera.ScreenToWorldPoint(screen);
    const Vec3 back = camera.WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, screen.x, 1e-2f);
    EXPECT_NEAR(back.y, screen.y, 1e-2f);
    EXPECT_NEAR(back.z, screen.z, 1e-4f);
    // Depth is measured along the camera's forward axis and not as straight distance, so a corner
    // point at depth 25 is further than 25 away. The round trip alone would not show a wrong
    // measure used in both directions.
    EXPECT_NEAR(glm::dot(world - object.Node().Position(), object.Node().Forward()), screen.z, 1e-3f);
  }
}

INSTANTIATE_TEST_SUITE_P(Poses, SceneCameraRoundTrip,
                         testing::Values(CameraPose{"Origin", {0, 0, 0}, {0, 0, 0}},
                                         CameraPose{"LookingDownAtTheShop", {0, 12, -8}, {55, 0, 0}},
                                         CameraPose{"TurnedAndRolled", {3, 4, 5}, {20, 135, 10}}),
                         [](const testing::TestParamInfo<CameraPose>& param) { return param.param.name; });

TEST(SceneCameraTest, CentreOfTheViewIsStraightAheadAndScreenOriginIsBottomLeft) {
  Scene scene;
  auto& camera = scene.CreateObject("camera").AddComponent<SceneCamera>();
  camera.fieldOfView = 90.0f;
  camera.SetPixelViewport(0, 0, 200, 200);
  const Vec3 centre = camera.WorldToScreenPoint({0, 0, 5});
  EXPECT_NEAR(centre.x, 100, 1e-3);
  EXPECT_NEAR(centre.y, 100, 1e-3);
  EXPECT_NEAR(centre.z, 5, 1e-6);
  // With a 90 degree view, a point one unit up at depth 1 lies on the top edge.
  const Vec3 top = camera.WorldToScreenPoint({0, 1, 1});
  EXPECT_NEAR(top.y, 200, 1e-3);
  // The view is square, so the half width at depth 1 is also 1 and this point falls on the left
  // edge.
  const Vec3 left = camera.WorldToScreenPoint({-1, 0, 1});
  EXPECT_NEAR(left.x, 0, 1e-3);
}

TEST(SceneCameraTest, PointsBehindTheCameraHaveNegativeDepth) {
  Scene scene;
  auto& camera = scene.CreateObject("camera").AddComponent<SceneCamera>();
  EXPECT_LT(camera.WorldToScreenPoint({0, 0, -3}).z, 0.0f);
}

}  // namespace
}  // namespace larkspin
