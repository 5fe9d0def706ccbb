// The screens, cameras and tutorial as a scene file lays them out, started from the menu's
// play button.
#include <gtest/gtest.h>

#include <string>

#include "catalog/game_components.h"
#include "platform/ui/button.h"
#include "platform/scene_files/scene_loader.h"
#include "tutorial/tutorial_trigger.h"
#include "ui/dummy_camera_lerp.h"
#include "ui/event_handler_cam.h"
#include "ui/inverse_transformation.h"
#include "ui/look_at_cam.h"
#include "ui/screens_shop.h"

namespace larkspin {
namespace {

using screens::ScreensSave;
namespace keys = preference_keys;

// Objects are named by slash paths, and a colon picks a component on one, as in "UI:UIManager".
// Some values are chosen to lose against the running game: curTutorialIndex 7 lies outside the two
// steps, and ActualOffset [1, 2, 3] differs from the main camera's offSet. The dummy and cutscene
// cameras start disabled, which leaves MainCamera as the one enabled view. The order of "steps"
// gives the tutorial indices, so Steps/Stones is 0 and Steps/Press is 1. Play has two bindings,
// and both have to run on one click.
constexpr const char* kShop = R"({
  "objects": [
    { "name": "Player", "tag": "Player", "components": [
      { "type": "TriggerVolume", "size": [0.5, 2, 0.5] }, { "type": "PlayerMovement" },
      { "type": "PlayerActivities" }],
      "children": [{ "name": "Back", "components": [{ "type": "ItemStackHolder", "maxStackSize": 5 }] }] },
    { "name": "MainCamera", "position": [0, 10, -8], "rotation": [50, 0, 0], "components": [
      { "type": "SceneCamera" }, { "type": "AudioListener" },
      { "type": "CameraFollow", "player": "Player", "offSet": [0, 10, -8] }] },
    { "name": "DummyCamera", "components": [
      { "type": "SceneCamera", "enabled": false }, { "type": "AudioListener", "enabled": false },
      { "type": "CameraLerping" }, { "type": "DummyCameraLerp" }] },
    { "name": "Cutscene", "components": [
      { "type": "SceneCamera", "enabled": false }, { "type": "EventHandlerCam" }] },
    { "name": "FirstRunAngle", "rotation": [40, 90, 0] },
    { "name": "UI", "components": [
      { "type": "UIManager", "joystick": "UI/GamePlay/Stick", "mainCam": "MainCamera", "DummyCam": "DummyCamera",
        "tempVal": "FirstRunAngle", "OffsetValues": [-8, 10, 0], "ActualOffset": [1, 2, 3],
        "ActualEulerAngles": [10, 20, 0], "onScreenCanvas": "UI/HUD", "coinTransform": "UI/HUD/Cash",
        "coinAnime": "UI/HUD/Cash", "isVibration": true, "isSound": true, "settingsPanel": "UI/Settings",
        "mainMenuPanel": "UI/Menu", "GamePlayPanel": "UI/GamePlay", "indicator": null }],
      "children": [
        { "name": "Menu", "children": [
          { "name": "Play", "components": [{ "type": "Button", "onClick": [
            { "target": "UI:UIManager", "call": "PlayBtn" },
            { "target": "Cutscene:EventHandlerCam", "call": "OnMovementStart" }] }] }] },
        { "name": "GamePlay", "active": false, "components": [{ "type": "PanelGroup" }],
          "children": [{ "name": "Stick" }] },
        { "name": "HUD", "components": [{ "type": "PanelGroup" }], "children": [
          { "name": "Cash" },
          { "name": "Show", "components": [{ "type": "Button", "onClick": [
            { "target": "UI:UIManager", "call": "HidePlayerMaxUi", "arg": false }] }] }] },
        { "name": "Settings", "active": false }] },
    { "name": "Tutorial", "components": [
      { "type": "GameTutorialScript", "camLerp": "DummyCamera", "steps": ["Steps/Stones", "Steps/Press"],
        "curTutorialIndex": 7 }] },
    { "name": "Steps", "children": [
      { "name": "Stones", "position": [10, 0, 0], "components": [{ "type": "TutorialStep" }], "children": [
        { "name": "Pile", "components": [
          { "type": "TriggerVolume", "size": [2, 2, 2] },
          { "type": "TutorialTrigger", "waitForAction": true, "holdtype": "StackFilled",
            "tutorialStep": "Steps/Stones", "Arrow": "Steps/Stones/Arrow" }] },
        { "name": "Arrow", "active": false, "components": [{ "type": "LookAtCam" }] }] },
      { "name": "Press", "position": [20, 0, 0], "components": [{ "type": "TutorialStep" }], "children": [
        { "name": "Label", "components": [{ "type": "InverseTransformation", "myEulerAngle": [60, 0, 0] }] }] }] }
  ]
})";

TEST(TutorialSceneFileTest, TheMenusPlayButtonStartsTheGameAndShowsTheFirstStep) {
  // Comes before the load, because the scene text names its component types as strings such as
  // "TutorialStep".
  RegisterGameComponents();
  ScreensSave saved;
  // The scene is given a pointer to the save's services, so the save is declared first and
  // destroyed last.
  Scene scene(1, &saved.services);
  const SceneLoadResult result = LoadSceneText(scene, kShop, "shop.json", ".");
  // Stops the test on a failed load, since the lines below dereference UIManager::instance and the
  // results of Find without checking them.
  ASSERT_TRUE(result.ok) << result.error;

  const UIManager& ui = *UIManager::instance;
  // The same kind of path string ends up as an object or as a component, depending on the field:
  // joystick receives the Stick object itself, while onScreenCanvas receives the PanelGroup on
  // UI/HUD.
  EXPECT_EQ(ui.joystick, scene.Find("UI/GamePlay/Stick"));
  EXPECT_EQ(ui.onScreenCanvas, scene.Find("UI/HUD")->GetComponent<PanelGroup>());
  // This offset is kept as the file gives it, unlike ActualOffset below.
  EXPECT_EQ(ui.OffsetValues, Vec3(-8, 10, 0));
  EXPECT_TRUE(ui.isSound);
  // The file's [1, 2, 3] is replaced by [0, 10, -8], the offSet of the CameraFollow on MainCamera.
  EXPECT_EQ(ui.ActualOffset, Vec3(0, 10, -8)) << "a first run keeps the usual offset";
  const auto& trigger = *scene.Find("Steps/Stones/Pile")->GetComponent<TutorialTrigger>();
  // The file spells the enumerator as text, "StackFilled", and the loader has to turn it into the
  // matching value.
  EXPECT_EQ(trigger.holdtype, TutorialTrigger::Holdtype::StackFilled);
  // Arrow points at an object that starts inactive, so path lookup must reach inactive objects
  // too.
  EXPECT_EQ(trigger.Arrow, scene.Find("Steps/Stones/Arrow"));
  const GameTutorialScript& tutorial = *GameTutorialScript::Instance;
  // The save holds no index yet, so the tutorial starts at 0 and the 7 from the file has no
  // effect.
  EXPECT_EQ(tutorial.curTutorialIndex, 0) << "the stored index wins";
  EXPECT_EQ(tutorial.camLerp, scene.Find("DummyCamera")->GetComponent<CameraLerping>());
  EXPECT_EQ(scene.Find("Steps/Press/Label")->GetComponent<InverseTransformation>()->myEulerAngle, Vec3(60, 0, 0));
  EXPECT_NE(scene.Find("DummyCamera")->GetComponent<DummyCameraLerp>(), nullptr);

  scene.Step(screens::kFrame);
  // Asserted because the checks that follow describe the state after a click that was taken.
  ASSERT_TRUE(scene.Find("UI/Menu/Play")->GetComponent<Button>()->Click());
  EXPECT_TRUE(scene.Find("UI/GamePlay")->ActiveSelf());
  EXPECT_TRUE(scene.Find("Steps/Stones")->ActiveSelf());
  // Neither step is marked inactive in the file, so the tutorial itself must have hidden
  // Steps/Press.
  EXPECT_FALSE(scene.Find("Steps/Press")->ActiveSelf());
  EXPECT_TRUE(tutorial.camLerp->IsMoving());
  EXPECT_FALSE(scene.Find("MainCamera")->ActiveSelf()) << "the second binding ran too";
  // The click runs two bound calls but is reported once.
  EXPECT_EQ(saved.EventNames(), (std::vector<std::string>{"Gameplay:TapToPlayClicked"}));

  EXPECT_EQ(ui.onScreenCanvas->alpha, 0.0f) << "faded for the glide";
  // The binding's "arg": false has to reach HidePlayerMaxUi as a bool. No frame has passed since
  // the play press, so the panel comes back to full alpha while the glide is still running.
  ASSERT_TRUE(scene.Find("UI/HUD/Show")->GetComponent<Button>()->Click());
  EXPECT_EQ(ui.onScreenCanvas->alpha, 1.0f);
}

}  // namespace
}  // namespace larkspin
