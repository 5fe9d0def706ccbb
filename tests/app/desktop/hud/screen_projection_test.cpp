/*
 * Checks ProjectToScreen on a new camera with an 800 by 600 viewport: which world points give a
 * screen point, and where one straight ahead lands in pixels and depth.
 */
#include <gtest/gtest.h>

#include "app/desktop/hud/screen_projection.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {
namespace {

TEST(ScreenProjectionTest, OnlyPointsBeyondTheNearPlaneAreShown) {
  Scene scene;
  SceneCamera& camera = scene.CreateObject("camera").AddComponent<SceneCamera>();
  camera.SetPixelViewport(0, 0, 800, 600);
  camera.nearClip = 0.3f;
  struct Case {
    Vec3 world;
    bool shown;
  };
  // A point exactly on the near plane, 0.3, still counts as shown; 0.29 does not.
  for (const Case c : {Case{{0, 0, 10}, true}, Case{{0, 0, 0.3f}, true}, Case{{0, 0, 0.29f}, false},
                       Case{{0, 0, -10}, false}, Case{{50, 0, -10}, false}}) {
    const auto point = ProjectToScreen(camera, c.world);
    EXPECT_EQ(point.has_value(), c.shown) << c.world.z;
  }
  const auto centre = ProjectToScreen(camera, {0, 0, 10});
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->pixels.x, 400, 1e-3);
  EXPECT_NEAR(centre->pixels.y, 300, 1e-3);
  // Depth is the distance ahead in world units, not a 0 to 1 value.
  EXPECT_NEAR(centre->depth, 10, 1e-4);
  // Up in the world is up on screen (origin bottom left).
  EXPECT_GT(ProjectToScreen(camera, {0, 1, 10})->pixels.y, 300);
}

}  // namespace
}  // namespace larkspin
