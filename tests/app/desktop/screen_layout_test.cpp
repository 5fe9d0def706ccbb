// Fitting a scene to the window: every canvas and camera once the scene is new to the window, and
// after that, frame by frame, what shows, so that a canvas shown later is fitted before it is drawn.

#include "app/desktop/screen_layout.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/scene_camera.h"

namespace larkspin {
namespace {

constexpr PixelSize kWindow{540, 960};
constexpr PixelSize kResized{960, 540};

struct FitFixture {
  Scene scene;
  SceneObject* popup = nullptr;
  Canvas* hud = nullptr;
  Canvas* popupCanvas = nullptr;
  SceneCamera* camera = nullptr;

  FitFixture() {
    Scene::BuildScope build(scene);
    SceneObject& rig = scene.CreateObject("CameraRig");
    camera = &scene.CreateObject("Camera", &rig).AddComponent<SceneCamera>();
    SceneObject& ui = scene.CreateObject("UI");
    hud = &scene.CreateObject("HUD", &ui).AddComponent<Canvas>();
    popup = &scene.CreateObject("Popup", &ui);
    popupCanvas = &scene.CreateObject("Card", popup).AddComponent<Canvas>();
    popup->SetActive(false);
  }
};

Vec2 Pixels(PixelSize size) { return {static_cast<float>(size.width), static_cast<float>(size.height)}; }

TEST(ScreenLayoutTest, AWholeFitReachesHiddenCanvasesAndNestedCameras) {
  FitFixture fixture;
  FitScreen(fixture.scene, kWindow);
  EXPECT_EQ(fixture.hud->ScreenSize(), Pixels(kWindow));
  EXPECT_EQ(fixture.popupCanvas->ScreenSize(), Pixels(kWindow));
  EXPECT_EQ(fixture.camera->PixelSize(), Pixels(kWindow));
}

TEST(ScreenLayoutTest, AShownFitLeavesHiddenCanvasesAndFitsThemOnceShown) {
  FitFixture fixture;
  FitScreen(fixture.scene, kWindow);
  FitShownScreen(fixture.scene, kResized);
  EXPECT_EQ(fixture.hud->ScreenSize(), Pixels(kResized));
  EXPECT_EQ(fixture.camera->PixelSize(), Pixels(kResized));
  EXPECT_EQ(fixture.popupCanvas->ScreenSize(), Pixels(kWindow));

  fixture.popup->SetActive(true);
  FitShownScreen(fixture.scene, kResized);
  EXPECT_EQ(fixture.popupCanvas->ScreenSize(), Pixels(kResized));
}

}  // namespace
}  // namespace larkspin
