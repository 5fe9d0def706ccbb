/*
 * Checks the hand-over between the shop's main camera and a cutscene rig: starting the movement
 * deactivates the main camera object and enables the rig's own camera and listener, and ending it
 * reverses both.
 */
#include "ui/event_handler_cam.h"

#include <gtest/gtest.h>

#include "screens_shop.h"

namespace larkspin {
namespace {

using screens::ScreensSave;
using screens::ScreensShop;

TEST(EventHandlerCamTest, AScriptedMovementTakesTheMainCameraAwayAndGivesItBack) {
  ScreensSave saved;
  ScreensShop shop(saved);
  SceneObject& rig = shop.scene.CreateObject("CutsceneCamera");
  auto& camera = rig.AddComponent<SceneCamera>();
  auto& listener = rig.AddComponent<AudioListener>();
  // Both start disabled, so the checks after OnMovementStart prove that the handler switched them
  // on.
  camera.SetEnabled(false);
  listener.SetEnabled(false);
  auto& handler = rig.AddComponent<EventHandlerCam>();

  handler.OnMovementStart();
  EXPECT_FALSE(shop.mainCam->ActiveSelf());
  EXPECT_TRUE(camera.Enabled());
  EXPECT_TRUE(listener.Enabled());
  // Inactive, the follow camera stays where it was.
  const Vec3 left = shop.mainCam->Node().Position();
  // PlacePlayer also runs a frame, in which an active follow camera could have moved.
  shop.PlacePlayer({4, 0, 0});
  EXPECT_EQ(shop.mainCam->Node().Position(), left);

  handler.OnMovementEnd();
  EXPECT_TRUE(shop.mainCam->ActiveSelf());
  EXPECT_FALSE(camera.Enabled());
  EXPECT_FALSE(listener.Enabled());
  EXPECT_TRUE(shop.MainCameraRenders());
}

}  // namespace
}  // namespace larkspin
