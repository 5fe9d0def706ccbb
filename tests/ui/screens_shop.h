#pragma once
// A small shop for the screen, camera and tutorial tests. The player stands at the origin with a
// stack on its back; the main camera follows it from behind and above, and the dummy camera with
// the camera mover waits switched off. The UI manager has its three panels (the gameplay panel
// with its controls group unless a test leaves it out) and the HUD group, and the tutorial, when
// asked for, has its steps spread along +x, each turned to look back down the shop.
//
// The saved game lives apart from the shop, so a test can fill it before the shop opens and
// open the shop again on it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/recording_analytics.h"
#include "analytics/scene_analytics.h"
#include "progress/preference_keys.h"
#include "feedback/recorded_services.h"
#include "items/item_stack_holder.h"
#include "items/tags.h"
#include "platform/ui/panel_group.h"
#include "platform/core/scene.h"
#include "platform/ui/scene_camera.h"
#include "platform/triggers/trigger_volume.h"
#include "player/camera_follow.h"
#include "player/player_activities.h"
#include "player/player_movement.h"
#include "tutorial/game_tutorial_script.h"
#include "tutorial/tutorial_step.h"
#include "ui/camera_lerping.h"
#include "ui/ui_manager.h"

namespace larkspin::screens {

// Exact in binary, so that glides and waits land on whole frames.
inline constexpr float kFrame = 0.125f;

inline const Vec3 kUsualAngles{50, 0, 0};
inline const Vec3 kUsualOffset{0, 10, -8};
inline const Vec3 kFirstRunAngles{40, 90, 0};
inline const Vec3 kFirstRunOffset{-8, 10, 0};
// What the designer left in ActualEulerAngles and ActualOffset.
inline const Vec3 kDesignerAngles{10, 20, 0};
inline const Vec3 kDesignerOffset{1, 2, 3};
inline const Vec3 kAside{0, 0, -20};

inline Vec3 StepPosition(int index) { return {10.0f * static_cast<float>(index + 1), 0.0f, 0.0f}; }

struct ScreensSave {
  test::RecordedServices recorded;
  RecordingAnalytics analytics;
  Services services = recorded.services;

  explicit ScreensSave(bool withAnalytics = true) {
    if (withAnalytics) ProvideAnalytics(services, &analytics);
  }
  ScreensSave(const ScreensSave&) = delete;
  ScreensSave& operator=(const ScreensSave&) = delete;
  Preferences& Store() { return recorded.preferences; }
  // As after the stone step of an earlier run.
  void EndFirstRun() { preference_keys::Write(Store(), preference_keys::FirstTime, 1); }
  std::int32_t Get(const preference_keys::Key<std::int32_t>& key, std::int32_t absent = -99) {
    return preference_keys::Read(Store(), key, absent);
  }
  std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : analytics.Events()) names.push_back(event.name);
    return names;
  }
};

struct ScreensOptions {
  bool controlsGroup = true;
  // Steps of the tutorial; none: the shop has no tutorial.
  int steps = 0;
};

struct ScreensShop {
  ScreensSave& saved;
  Scene scene;
  SceneObject* player = nullptr;
  PlayerMovement* movement = nullptr;
  PlayerActivities* activities = nullptr;
  SceneObject* mainCam = nullptr;
  SceneCamera* mainCamera = nullptr;
  AudioListener* mainListener = nullptr;
  CameraFollow* follow = nullptr;
  SceneObject* dummy = nullptr;
  SceneCamera* dummyCamera = nullptr;
  AudioListener* dummyListener = nullptr;
  CameraLerping* lerp = nullptr;
  UIManager* ui = nullptr;
  SceneObject* menu = nullptr;
  SceneObject* gameplay = nullptr;
  PanelGroup* controls = nullptr;
  PanelGroup* hud = nullptr;
  SceneObject* settings = nullptr;
  GameTutorialScript* tutorial = nullptr;
  std::vector<TutorialStep*> steps;

  explicit ScreensShop(ScreensSave& save, ScreensOptions options = {}) : saved(save), scene(1, &save.services) {
    Scene::BuildScope build(scene);
    // The player comes first, so that its movement is published when the UI manager looks.
    player = &scene.CreateObject("Player");
    player->SetTag(tags::Player);
    player->AddComponent<TriggerVolume>().size = {0.5f, 2.0f, 0.5f};
    movement = &player->AddComponent<PlayerMovement>();
    activities = &player->AddComponent<PlayerActivities>();
    scene.CreateObject("Back", player).AddComponent<ItemStackHolder>().maxStackSize = 10;

    mainCam = &scene.CreateObject("MainCamera");
    mainCam->Node().SetPosition(kUsualOffset);
    mainCam->Node().SetEulerAngles(kUsualAngles);
    mainCamera = &mainCam->AddComponent<SceneCamera>();
    mainListener = &mainCam->AddComponent<AudioListener>();
    follow = &mainCam->AddComponent<CameraFollow>();
    follow->player = player;
    follow->offSet = kUsualOffset;

    dummy = &scene.CreateObject("DummyCamera");
    dummyCamera = &dummy->AddComponent<SceneCamera>();
    dummyCamera->SetEnabled(false);
    dummyListener = &dummy->AddComponent<AudioListener>();
    dummyListener->SetEnabled(false);
    lerp = &dummy->AddComponent<CameraLerping>();

    SceneObject& firstRunAngle = scene.CreateObject("FirstRunAngle");
    firstRunAngle.Node().SetEulerAngles(kFirstRunAngles);

    SceneObject& root = scene.CreateObject("UI");
    menu = &scene.CreateObject("Menu", &root);
    gameplay = &scene.CreateObject("GamePlay", &root);
    gameplay->SetActive(false);
    if (options.controlsGroup) controls = &gameplay->AddComponent<PanelGroup>();
    hud = &scene.CreateObject("HUD", &root).AddComponent<PanelGroup>();
    settings = &scene.CreateObject("Settings", &root);
    settings->SetActive(false);
    ui = &root.AddComponent<UIManager>();
    ui->mainCam = mainCam;
    ui->DummyCam = dummy;
    ui->tempVal = &firstRunAngle;
    ui->OffsetValues = kFirstRunOffset;
    ui->ActualEulerAngles = kDesignerAngles;
    ui->ActualOffset = kDesignerOffset;
    ui->onScreenCanvas = hud;
    ui->mainMenuPanel = menu;
    ui->GamePlayPanel = gameplay;
    ui->settingsPanel = settings;

    if (options.steps > 0) {
      // Left to find the camera mover by itself.
      tutorial = &scene.CreateObject("Tutorial").AddComponent<GameTutorialScript>();
      for (int i = 0; i < options.steps; ++i) {
        SceneObject& step = scene.CreateObject("Step" + std::to_string(i));
        step.Node().SetPosition(StepPosition(i));
        step.Node().SetEulerAngles({30.0f, -90.0f, 0.0f});
        steps.push_back(&step.AddComponent<TutorialStep>());
      }
      tutorial->steps = steps;
    }
  }
  ScreensShop(const ScreensShop&) = delete;
  ScreensShop& operator=(const ScreensShop&) = delete;

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  void StepFor(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }
  // Long enough for any camera move to end.
  void FinishCameraMove() { StepFor(7.0f); }
  // Moves the player; the volumes notice at the next physics step.
  void PlacePlayer(Vec3 position) {
    player->Node().SetPosition(position);
    Frames(1);
  }

  std::vector<bool> ShownSteps() const {
    std::vector<bool> shown;
    for (const TutorialStep* step : steps) shown.push_back(step->Object().ActiveSelf());
    return shown;
  }
  bool MainCameraRenders() const { return mainCamera->Enabled() && mainListener->Enabled(); }
  bool DummyCameraRenders() const { return dummyCamera->Enabled() && dummyListener->Enabled(); }
};

inline testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
  return testing::AssertionFailure() << '(' << actual.x << ", " << actual.y << ", " << actual.z << ") is "
                                     << Distance(actual, expected) << " from (" << expected.x << ", "
                                     << expected.y << ", " << expected.z << ')';
}

inline testing::AssertionResult SameRotation(Quat actual, Quat expected, float degrees = 0.05f) {
  const float apart = AngleBetween(actual, expected);
  if (apart <= degrees) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "rotations " << apart << " degrees apart";
}

}  // namespace larkspin::screens
