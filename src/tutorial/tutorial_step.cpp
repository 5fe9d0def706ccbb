/*
 * Hides a tutorial step's object on request and passes its node to the camera mover as the place
 * to glide to.
 */
#include "tutorial/tutorial_step.h"

#include "platform/ui/scene_camera.h"
#include "platform/core/scene_object.h"
#include "ui/camera_lerping.h"

namespace larkspin {

void TutorialStep::OnEnable() {
  // Only the camera component goes off; the object itself stays active.
  if (auto* camera = Object().GetComponent<SceneCamera>()) camera->SetEnabled(false);
}

void TutorialStep::ShowCameraToTarget(CameraLerping* cameraLerping) {
  _cameraLerping = cameraLerping;
  if (_cameraLerping) _cameraLerping->StartLerpActivity(Node());
}

void TutorialStep::DisableGameObj() { Object().SetActive(false); }

}  // namespace larkspin
