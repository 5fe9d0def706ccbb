/*
 * Checks the UI manager in a shop scene built over a save object that holds the preferences and
 * the recorded analytics. A test fills the save before it constructs the shop, because the choice
 * between first run and later run is already made when construction ends. The tests then call the
 * manager's operations directly and read the results from panels, cameras, canvas groups and the
 * scene clock. The angle helpers need no scene and are checked from a table.
 */
#include "ui/ui_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "screens_shop.h"

namespace larkspin {
namespace {

using screens::Near;
using screens::SameRotation;
using screens::ScreensSave;
using screens::ScreensShop;
namespace keys = preference_keys;

// Nothing is stored beforehand, and a missing first-time key counts as a first run. Building the
// shop is enough to trigger the changes; no operation is called.
TEST(UIManagerTest, AFirstRunTurnsTheCameraAndSwitchesSoundAndVibrationOn) {
  ScreensSave saved;
  ScreensShop shop(saved);
  EXPECT_EQ(saved.Get(keys::Sound), 1);
  EXPECT_EQ(saved.Get(keys::Vibration), 1);
  // Compared as rotations, because different Euler triples can describe the same orientation.
  EXPECT_TRUE(SameRotation(shop.mainCam->Node().Rotation(), EulerToQuat(screens::kFirstRunAngles)));
  EXPECT_EQ(shop.follow->offSet, screens::kFirstRunOffset);
  EXPECT_TRUE(shop.movement->DifferentCam);
  // The usual view is kept for the stone step to put back.
  EXPECT_TRUE(SameRotation(EulerToQuat(shop.ui->ActualEulerAngles), EulerToQuat(screens::kUsualAngles)));
  EXPECT_EQ(shop.ui->ActualOffset, screens::kUsualOffset);
  // The follow camera goes on following from the first-run offset.
  shop.PlacePlayer({3, 0, 0});
  EXPECT_TRUE(Near(shop.mainCam->Node().Position(), Vec3(3, 0, 0) + screens::kFirstRunOffset));
}

TEST(UIManagerTest, OnceTheFirstRunIsOverTheCameraAndTheStoredSettingsStayAsTheyWere) {
  ScreensSave saved;
  // A stored 1 marks the first run as over. The two switches are stored as 0 because a first run
  // would set them to 1, so an unwanted overwrite shows up.
  keys::Write(saved.Store(), keys::FirstTime, 1);
  keys::Write(saved.Store(), keys::Sound, 0);
  keys::Write(saved.Store(), keys::Vibration, 0);
  ScreensShop shop(saved);
  EXPECT_EQ(saved.Get(keys::Sound), 0);
  EXPECT_EQ(saved.Get(keys::Vibration), 0);
  EXPECT_TRUE(SameRotation(shop.mainCam->Node().Rotation(), EulerToQuat(screens::kUsualAngles)));
  EXPECT_EQ(shop.follow->offSet, screens::kUsualOffset);
  EXPECT_FALSE(shop.movement->DifferentCam);
  // The saved view still holds the designer's values, so a later run does not copy the camera's
  // usual view into it.
  EXPECT_EQ(shop.ui->ActualEulerAngles, screens::kDesignerAngles);
  EXPECT_EQ(shop.ui->ActualOffset, screens::kDesignerOffset);
}

// The money code's scenes have a UI manager with nothing but the main camera.
TEST(UIManagerTest, AFirstRunWithoutAnAngleOrAFollowCameraLeavesTheCameraWhereItIs) {
  ScreensSave saved;
  Scene scene(1, &saved.services);
  UIManager* ui = nullptr;
  {
    Scene::BuildScope build(scene);
    SceneObject& camera = scene.CreateObject("MainCamera");
    camera.Node().SetEulerAngles(screens::kUsualAngles);
    camera.AddComponent<SceneCamera>();
    ui = &scene.CreateObject("UI").AddComponent<UIManager>();
    ui->mainCam = &camera;
  }
  EXPECT_TRUE(SameRotation(scene.Find("MainCamera")->Node().Rotation(), EulerToQuat(screens::kUsualAngles)));
  // Without a follow camera there is no offset to keep, so the field stays at zero.
  EXPECT_EQ(ui->ActualOffset, Vec3(0.0f));
  // The manager still registers itself as the shared instance, even with most of its references
  // unset.
  EXPECT_EQ(UIManager::instance, ui);
}

TEST(UIManagerTest, PlayShowsTheGameplayPanelStartsTheClockAndReportsTheTap) {
  ScreensSave saved;
  ScreensShop shop(saved);
  // Stopped on purpose, so the 1 read below must come from the play button.
  shop.scene.SetTimeScale(0.0f);
  shop.ui->PlayBtn();
  EXPECT_FALSE(shop.menu->ActiveSelf());
  EXPECT_TRUE(shop.gameplay->ActiveSelf());
  EXPECT_EQ(shop.scene.TimeScale(), 1.0f);
  // The whole list is compared, so a second event from the same tap would fail too.
  EXPECT_EQ(saved.analytics.Events(),
            (std::vector<RecordingAnalytics::DesignEvent>{{"Gameplay:TapToPlayClicked", 0.0f}}));
  // No tutorial in this shop: nothing else happens.
  EXPECT_FALSE(shop.lerp->IsMoving());
}

TEST(UIManagerTest, PlayWithoutAnalyticsStillStartsTheGame) {
  ScreensSave saved(/*withAnalytics=*/false);
  ScreensShop shop(saved, {.steps = 2});
  shop.ui->PlayBtn();
  EXPECT_TRUE(shop.gameplay->ActiveSelf());
  // With two tutorial steps present, play shows the first and leaves the second hidden.
  EXPECT_EQ(shop.ShownSteps(), (std::vector<bool>{true, false}));
}

TEST(UIManagerTest, TheSettingsButtonOpensTheSettingsPanel) {
  ScreensSave saved;
  ScreensShop shop(saved);
  shop.ui->OpenSettingsPanel();
  EXPECT_TRUE(shop.settings->ActiveSelf());
}

TEST(UIManagerTest, TheDummyCameraTakesOverWithTheControlsOffAndOneSwapBackUndoesTwo) {
  ScreensSave saved;
  ScreensShop shop(saved);
  shop.ui->PlayBtn();
  shop.ui->ShowDummyCam(true);
  EXPECT_TRUE(shop.DummyCameraRenders());
  EXPECT_FALSE(shop.mainCamera->Enabled());
  EXPECT_FALSE(shop.mainListener->Enabled());
  // The controls must be invisible and also deaf to touches; an alpha of 0 alone would not show
  // that input is off.
  EXPECT_EQ(shop.controls->alpha, 0.0f);
  EXPECT_FALSE(shop.controls->blocksInput);
  EXPECT_FALSE(shop.controls->interactable);
  // Only the camera components switch: the main camera goes on following behind the dummy.
  EXPECT_TRUE(shop.mainCam->ActiveInScene());
  shop.PlacePlayer({0, 0, 5});
  EXPECT_TRUE(Near(shop.mainCam->Node().Position(), Vec3(0, 0, 5) + screens::kFirstRunOffset));

  // A second swap to the dummy with none back in between. The single swap back must still restore
  // everything, so the swap sets a state and does not count calls.
  shop.ui->ShowDummyCam(true);
  shop.ui->ShowDummyCam(false);
  EXPECT_TRUE(shop.MainCameraRenders());
  EXPECT_FALSE(shop.dummyCamera->Enabled());
  EXPECT_FALSE(shop.dummyListener->Enabled());
  EXPECT_EQ(shop.controls->alpha, 1.0f);
  EXPECT_TRUE(shop.controls->blocksInput);
  EXPECT_TRUE(shop.controls->interactable);
}

// With no group there are no controls to fade, and that step must be skipped without stopping the
// camera swap in either direction.
TEST(UIManagerTest, AGameplayPanelWithoutAGroupStillSwapsTheCameras) {
  ScreensSave saved;
  ScreensShop shop(saved, {.controlsGroup = false});
  shop.ui->ShowDummyCam(true);
  EXPECT_TRUE(shop.DummyCameraRenders());
  EXPECT_FALSE(shop.mainCamera->Enabled());
  shop.ui->ShowDummyCam(false);
  EXPECT_TRUE(shop.MainCameraRenders());
  EXPECT_FALSE(shop.dummyCamera->Enabled());
}

TEST(UIManagerTest, HidingTheHudFadesItButLeavesItsTouchesAlone) {
  ScreensSave saved;
  ScreensShop shop(saved);
  // The flag is given a value by hand before each call, and each call is expected to leave that
  // value in place.
  shop.hud->blocksInput = false;
  shop.ui->HidePlayerMaxUi(true);
  EXPECT_EQ(shop.hud->alpha, 0.0f);
  EXPECT_FALSE(shop.hud->blocksInput);
  shop.hud->blocksInput = true;
  shop.ui->HidePlayerMaxUi(false);
  EXPECT_EQ(shop.hud->alpha, 1.0f);
  EXPECT_TRUE(shop.hud->blocksInput);
  EXPECT_TRUE(shop.hud->interactable);
}

TEST(UIManagerTest, TheCashIconPopsToOneAndAHalfEasingInAndBack) {
  ScreensSave saved;
  ScreensShop shop(saved);
  SceneObject& icon = shop.scene.CreateObject("CashPop");
  shop.ui->coinAnime = &icon;
  // Two such frames make up the whole 0.1 second pop, so one step lands exactly half-way.
  constexpr float kFrame = 0.05f;
  shop.ui->CashIconScaleIn();
  // Sine-in covers about 0.293 of the way by now, giving a scale near 1.146; a linear pop would
  // already be at 1.25.
  shop.scene.Step(kFrame);
  // Half-way, sine-in has covered 1 - cos(45 degrees) of the way.
  EXPECT_NEAR(icon.Node().LocalScale().x, 1.0f + 0.5f * (1.0f - std::cos(kPi / 4.0f)), 1e-4f);
  // Compared exactly, so the animation has to finish on its target and not merely close to it.
  shop.scene.Step(kFrame);
  EXPECT_EQ(icon.Node().LocalScale(), Vec3(1.5f));
  shop.ui->CashIconScaleOut();
  // One step as long as the whole animation must also end exactly at the original scale.
  shop.scene.Step(2 * kFrame);
  EXPECT_EQ(icon.Node().LocalScale(), Vec3(1.0f));
}

struct AngleCase {
  // Becomes part of the generated test's name, so it must be unique in the table and use only
  // letters, digits or underscores.
  const char* name;
  // A plain function pointer, which works because the helpers are static and need no manager.
  float (*helper)(float);
  float angle;
  float expected;
};

class UIManagerAngleTest : public testing::TestWithParam<AngleCase> {};

TEST_P(UIManagerAngleTest, GivesTheAngleItsRange) {
  EXPECT_FLOAT_EQ(GetParam().helper(GetParam().angle), GetParam().expected);
}

// Wrapping 190 subtracts a turn and gives -170, while 540 loses a turn to 180 and stays there, as
// a half turn itself is not past the limit. Unwrapping -390 first drops a whole turn to -30, then
// adds 360 to give 330. Positive input to unwrapping is returned as it is, so 400 stays above a
// full turn.
INSTANTIATE_TEST_SUITE_P(
    Helpers, UIManagerAngleTest,
    testing::Values(AngleCase{"WrapPastAHalfTurn", &UIManager::WrapAngle, 190.0f, -170.0f},
                    // Negative angles only lose whole turns.
                    AngleCase{"WrapNegativeKeepsItsSign", &UIManager::WrapAngle, -190.0f, -190.0f},
                    AngleCase{"WrapTwoHalfTurnsAndAHalf", &UIManager::WrapAngle, 540.0f, 180.0f},
                    AngleCase{"UnwrapNegative", &UIManager::UnwrapAngle, -30.0f, 330.0f},
                    AngleCase{"UnwrapMoreThanATurnBack", &UIManager::UnwrapAngle, -390.0f, 330.0f},
                    AngleCase{"UnwrapPositiveLeftAlone", &UIManager::UnwrapAngle, 400.0f, 400.0f}),
    [](const testing::TestParamInfo<AngleCase>& param) { return param.param.name; });

}  // namespace
}  // namespace larkspin
