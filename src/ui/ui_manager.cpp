/*
 * Moves the scene between menu, play and camera moves by switching panels, cameras and input.
 * OnCreate publishes the instance, fills in missing sound and vibration preferences and, on a
 * first run, gives the main camera another view. PlayBtn swaps the menu for the play panel and
 * sets time running. ShowDummyCam changes cameras and takes the controls away in one call, so a
 * camera move must end with a second call, with false, to give both back. Panels and cameras the
 * scene leaves unset are skipped.
 */
#include "ui/ui_manager.h"

#include <cmath>

#include "analytics/scene_analytics.h"
#include "progress/preference_keys.h"
#include "platform/scene_files/component_registry.h"
#include "platform/ui/marker_renderer.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/core/scene_object.h"
#include "platform/sequences/tweens.h"
#include "player/camera_follow.h"
#include "player/player_movement.h"
#include "tutorial/game_tutorial_script.h"

namespace larkspin {

namespace keys = preference_keys;

namespace {

constexpr std::string_view kTapToPlayEvent = "Gameplay:TapToPlayClicked";

}  // namespace

UIManager* UIManager::instance = nullptr;

UIManager::~UIManager() {
  // Only the manager still published clears the pointer. If another one has since put itself there
  // in OnCreate, the end of the older one must not unpublish it.
  if (instance == this) instance = nullptr;
}

void UIManager::Describe(FieldTable<UIManager>& table) {
  table.Field("joystick", &UIManager::joystick)
      .Field("mainCam", &UIManager::mainCam)
      .Field("DummyCam", &UIManager::DummyCam)
      .Field("tempVal", &UIManager::tempVal)
      .Field("OffsetValues", &UIManager::OffsetValues)
      .Field("ActualOffset", &UIManager::ActualOffset)
      .Field("ActualEulerAngles", &UIManager::ActualEulerAngles)
      .Field("onScreenCanvas", &UIManager::onScreenCanvas)
      .Field("coinTransform", &UIManager::coinTransform)
      .Field("coinAnime", &UIManager::coinAnime)
      .Field("isVibration", &UIManager::isVibration)
      .Field("isSound", &UIManager::isSound)
      .Field("settingsPanel", &UIManager::settingsPanel)
      .Field("mainMenuPanel", &UIManager::mainMenuPanel)
      .Field("GamePlayPanel", &UIManager::GamePlayPanel)
      .Field("indicator", &UIManager::indicator)
      .Operation("PlayBtn", &UIManager::PlayBtn)
      .Operation("OpenSettingsPanel", &UIManager::OpenSettingsPanel)
      .Operation("ShowDummyCam", &UIManager::ShowDummyCam)
      .Operation("HidePlayerMaxUi", &UIManager::HidePlayerMaxUi)
      .Operation("DisablePlayerControls", &UIManager::DisablePlayerControls)
      .Operation("CashIconScaleIn", &UIManager::CashIconScaleIn)
      .Operation("CashIconScaleOut", &UIManager::CashIconScaleOut);
}

void UIManager::OnCreate() {
  instance = this;
  Preferences& store = *GetScene().GetServices().preferences;
  // Sound and haptics are on until the player switches them off.
  if (!keys::Has(store, keys::Vibration)) keys::Write(store, keys::Vibration, 1);
  // Whether the key exists decides, not its value: a stored 0 is the player's own choice and must
  // outlast the next start.
  if (!keys::Has(store, keys::Sound)) keys::Write(store, keys::Sound, 1);
  if (keys::Read(store, keys::FirstTime) == 0 && keys::Read(store, keys::gameTutorial) == 0) ApplyFirstRunCamera();
}

// A new player first sees the shop from another angle, until the stone step's camera move puts
// the usual view back. "FirstTime" is written only when the player fills its back at a tutorial
// pad, and a player who pays the first spot early moves the tutorial on without it; so a saved
// step past the first counts as a first run that is over too, and the view never comes back.
void UIManager::ApplyFirstRunCamera() {
  if (!mainCam) return;
  SceneNode& camera = mainCam->Node();
  auto* follow = mainCam->GetComponent<CameraFollow>();
  // The usual view is saved before the lines below overwrite it; saved later, it would be the
  // first-run view and the usual one would be lost. This replaces whatever the scene file gave for
  // `ActualEulerAngles`. `ActualOffset` keeps its scene-file value when the camera has no
  // CameraFollow.
  ActualEulerAngles = camera.EulerAngles();
  if (follow) ActualOffset = follow->offSet;
  if (PlayerMovement::Instance) PlayerMovement::Instance->DifferentCam = true;
  if (tempVal) camera.SetEulerAngles(tempVal->Node().EulerAngles());
  if (follow) follow->offSet = OffsetValues;
}

SceneCamera* UIManager::MainCamera() const { return mainCam ? mainCam->GetComponent<SceneCamera>() : nullptr; }

void UIManager::PlayBtn() {
  if (mainMenuPanel) mainMenuPanel->SetActive(false);
  if (GamePlayPanel) GamePlayPanel->SetActive(true);
  // Set to 1 outright, whatever the scale was, unlike the settings panel, which puts back the one
  // it found.
  GetScene().SetTimeScale(1.0f);
  if (AnalyticsServices* analytics = AnalyticsOf(GetScene().GetServices()))
    analytics->TrackDesignEvent(kTapToPlayEvent, 0.0f);
  if (GameTutorialScript::Instance) GameTutorialScript::Instance->ShowCameraOnTarget();
}

// The panel closes itself.
void UIManager::OpenSettingsPanel() {
  if (settingsPanel) settingsPanel->SetActive(true);
}

void UIManager::ShowDummyCam(bool show) {
  SceneCamera* main = MainCamera();
  SceneCamera* dummy = DummyCam ? DummyCam->GetComponent<SceneCamera>() : nullptr;
  if (show) {
    DisableCamera(main);
    EnableCamera(dummy);
  } else {
    EnableCamera(main);
    DisableCamera(dummy);
  }
  DisablePlayerControls(show);
}

// Touches still reach the HUD: only its look fades.
void UIManager::HidePlayerMaxUi(bool disable) {
  if (onScreenCanvas) onScreenCanvas->alpha = disable ? 0.0f : 1.0f;
}

// Fading alone would leave unseen controls that still take touches, so input is switched along
// with the look. Without a PanelGroup on the play panel nothing changes.
void UIManager::DisablePlayerControls(bool disable) {
  PanelGroup* controls = GamePlayPanel ? GamePlayPanel->GetComponent<PanelGroup>() : nullptr;
  if (!controls) return;
  controls->alpha = disable ? 0.0f : 1.0f;
  controls->blocksInput = !disable;
  controls->interactable = !disable;
}

void UIManager::EnableCamera(SceneCamera* camera) {
  if (!camera) return;
  camera->SetEnabled(true);
  // The listener goes with its camera, so that the scene is heard from where it is seen. A camera
  // without one is simply switched.
  if (auto* listener = camera->Object().GetComponent<AudioListener>()) listener->SetEnabled(true);
}

void UIManager::DisableCamera(SceneCamera* camera) {
  if (!camera) return;
  camera->SetEnabled(false);
  if (auto* listener = camera->Object().GetComponent<AudioListener>()) listener->SetEnabled(false);
}

void UIManager::CashIconScaleIn() { ScaleCashIcon(kCashIconPopScale); }

void UIManager::CashIconScaleOut() { ScaleCashIcon(1.0f); }

// `scale` is a target, not a factor: 1.5 pops the icon and 1 brings it back, so repeated pops do
// not build up.
void UIManager::ScaleCashIcon(float scale) {
  if (coinAnime)
    Tweens::Of(GetScene()).ScaleLocal(coinAnime->Node(), scale, kCashIconPopTime, {.ease = EaseType::SineIn});
}

// fmod keeps the sign of its first argument. 270 becomes -90, 540 becomes 180 and 180 stays; -450
// becomes -90, but -270 stays -270, since only values above 180 are shifted.
float UIManager::WrapAngle(float angle) {
  const float a = std::fmod(angle, 360.0f);
  return a > 180.0f ? a - 360.0f : a;
}

// -90 gives 270, and so does -450, whose whole turn fmod removes first. -360 gives 360, not 0. An
// angle of 360 or more is not reduced.
float UIManager::UnwrapAngle(float angle) {
  if (angle >= 0.0f) return angle;
  return 360.0f - std::fmod(-angle, 360.0f);
}

}  // namespace larkspin
