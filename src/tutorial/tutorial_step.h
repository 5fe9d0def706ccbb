#pragma once
// One step of the tutorial, on the object that shows it (markers, arrows, a trigger volume). It
// is shown while it is the current step; showing it can glide the camera to its own node and
// back. A camera placed on a step is only the view the glide goes to, so it never renders.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CameraLerping;

class TutorialStep : public Component {
 public:
  static void Describe(FieldTable<TutorialStep>&) {}

  void OnEnable() override;

  // Without a camera mover the step shows without a glide.
  void ShowCameraToTarget(CameraLerping* cameraLerping);
  void DisableGameObj();

 private:
  // The camera mover that showed the step.
  CameraLerping* _cameraLerping = nullptr;
};

}  // namespace larkspin
