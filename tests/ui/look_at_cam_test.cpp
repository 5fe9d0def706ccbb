/*
 * Checks that LookAt points an object's forward axis at the shop's main camera without rolling it,
 * and that disabling the component cancels calls queued with Invoke.
 */
#include "ui/look_at_cam.h"

#include <gtest/gtest.h>

#include "screens_shop.h"

namespace larkspin {
namespace {

using screens::Near;
using screens::ScreensSave;
using screens::ScreensShop;

TEST(LookAtCamTest, TurnsToFaceTheMainCameraWithWorldUpKeptUp) {
  ScreensSave saved;
  saved.EndFirstRun();
  ScreensShop shop(saved);
  shop.Frames(1);
  SceneObject& label = shop.scene.CreateObject("PriceLabel");
  label.Node().SetPosition({6, 2, 4});
  auto& look = label.AddComponent<LookAtCam>();
  look.LookAt();
  const Vec3 toCamera = glm::normalize(shop.mainCam->Node().Position() - label.Node().Position());
  EXPECT_TRUE(Near(label.Node().Forward(), toCamera));
  // A level right axis rules out roll, and the next check rules out hanging upside down.
  EXPECT_NEAR(label.Node().Right().y, 0.0f, 1e-5f);
  EXPECT_GT(label.Node().Up().y, 0.0f);
}

TEST(LookAtCamTest, SwitchedOffItDropsItsPendingCalls) {
  ScreensSave saved;
  ScreensShop shop(saved);
  SceneObject& label = shop.scene.CreateObject("PriceLabel");
  auto& look = label.AddComponent<LookAtCam>();
  int calls = 0;
  look.Invoke("Face", 0.1f, [&calls] { ++calls; });
  look.SetEnabled(false);
  // Four frames of 0.125 seconds run well past the 0.1 second delay, so a call still pending would
  // have been counted.
  shop.StepFor(0.5f);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace larkspin
