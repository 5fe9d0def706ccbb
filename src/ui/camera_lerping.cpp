#include "ui/camera_lerping.h"

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/ui/scene_camera.h"
#include "player/camera_follow.h"
#include "player/player_movement.h"
#include "tutorial/game_tutorial_script.h"
#include "ui/ui_manager.h"

namespace larkspin {

namespace {

SceneNode* MainCameraNode() {
  const UIManager* ui = UIManager::instance;
  return ui && ui->mainCam ? &ui->mainCam->Node() : nullptr;
}

// Where the main camera sees from: its node, or the eye a front end set apart from it to frame
// the shop on its window, so that a glide starts and ends on the picture the player had.
Vec3 MainCameraEye(const SceneNode& main) {
  const auto* camera = main.Object().GetComponent<SceneCamera>();
  return camera ? camera->EyePosition() : main.Position();
}

bool IsStoneStep() { return GameTutorialScript::Instance && GameTutorialScript::Instance->isStoneTutorial; }

void ShowDummyCamera(bool show) {
  if (UIManager* ui = UIManager::instance) {
    ui->ShowDummyCam(show);
    ui->HidePlayerMaxUi(show);
  }
}

}  // namespace

void CameraLerping::Describe(FieldTable<CameraLerping>& table) {
  table.Operation("StartLerp", &CameraLerping::StartLerp).Operation("StopLerp", &CameraLerping::StopLerp);
}

// A mover that is switched off or whose object is inactive could never end the move, and would
// leave the player without controls for good: it shows nothing.
void CameraLerping::StartLerpActivity(SceneNode& nTarget) {
  if (inCamLerping || !IsLive()) return;
  inCamLerping = true;
  if (const SceneNode* main = MainCameraNode()) Node().SetPositionAndRotation(MainCameraEye(*main), main->Rotation());
  target = &nTarget;
  ShowDummyCamera(true);
  StartSequence("CameraLerpToTarget", CameraLerpToTarget());
}

// Switched off during a move, the glide goes no further; the player gets the main camera and
// the controls back at once instead of never.
void CameraLerping::OnDisable() {
  if (!inCamLerping) return;
  StopSequence("CameraLerpToTarget");
  ShowDummyCamera(false);
  inCamLerping = false;
}

Sequence CameraLerping::CameraLerpToTarget() {
  co_await Wait(kStillTime);
  const Vec3 from = Node().Position();
  const Quat fromRotation = Node().Rotation();
  const Vec3 to = target->Position();
  const Quat toRotation = target->Rotation();
  if (IsStoneStep()) {
    RestoreUsualView();
    co_await LerpToTargetPosRot(from, to, fromRotation, toRotation);
  } else {
    // The dummy camera keeps looking the way the main camera looked.
    co_await LerpToTargetPos(from, to);
  }
  co_await Wait(kHoldTime);
  if (GameTutorialScript::Instance) GameTutorialScript::Instance->isStoneTutorial = false;
  // Back to where the main camera is now: it kept following the player meanwhile. The rotation
  // is not glided back, so the swap may turn the view.
  target = MainCameraNode();
  const Vec3 there = Node().Position();
  const Vec3 back = target ? MainCameraEye(*target) : there;
  co_await LerpToTargetPos(there, back);
  ShowDummyCamera(false);
  inCamLerping = false;
}

// The last write uses the last frame that began before the glide's end, so the camera stops
// within one frame's step of the target.
Sequence CameraLerping::LerpToTargetPos(Vec3 myPosition, Vec3 targetPos) {
  float elapsedTime = 0.0f;
  while (true) {
    Node().SetPosition(Lerp(myPosition, targetPos, Clamp01(elapsedTime / kGlideTime)));
    elapsedTime += GetScene().DeltaTime();
    co_await EndOfFrame();
    if (elapsedTime >= kGlideTime) break;
  }
  co_await Wait(kSettleTime);
}

Sequence CameraLerping::LerpToTargetPosRot(Vec3 myPosition, Vec3 targetPos, Quat myRotation, Quat targetRot) {
  float elapsedTime = 0.0f;
  while (true) {
    const float t = Clamp01(elapsedTime / kGlideTime);
    Node().SetPositionAndRotation(Lerp(myPosition, targetPos, t), NLerp(myRotation, targetRot, t));
    elapsedTime += GetScene().DeltaTime();
    co_await EndOfFrame();
    if (elapsedTime >= kGlideTime) break;
  }
  co_await Wait(kSettleTime);
}

// Behind the dummy camera, which is rendering meanwhile.
void CameraLerping::RestoreUsualView() {
  const UIManager* ui = UIManager::instance;
  if (ui && ui->mainCam) {
    ui->mainCam->Node().SetEulerAngles(ui->ActualEulerAngles);
    if (auto* follow = ui->mainCam->GetComponent<CameraFollow>()) follow->offSet = ui->ActualOffset;
  }
  if (PlayerMovement* player = PlayerMovement::Instance) {
    player->rotateSpeed = kUsualRotateSpeed;
    player->DifferentCam = false;
  }
}

}  // namespace larkspin
