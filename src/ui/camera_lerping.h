#pragma once
// Glides the view from the player to a point of interest, holds it there and glides back, about
// 6.2 s in all. It sits on the dummy camera: at the start it takes the main camera's place and the
// dummy camera takes over rendering, so only the dummy camera moves while the main one keeps
// following the player behind it. The stone step's move also ends the first-run view by putting
// the main camera's usual angle and follow offset back.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class CameraLerping : public Component {
 public:
  static constexpr float kStillTime = 1.0f;
  static constexpr float kGlideTime = 1.5f;
  static constexpr float kSettleTime = 0.1f;
  static constexpr float kHoldTime = 2.0f;
  // The player's turn speed once the usual view is back.
  static constexpr float kUsualRotateSpeed = 15.0f;

  // Where the move goes; the main camera's node on the way back.
  SceneNode* target = nullptr;

  static void Describe(FieldTable<CameraLerping>& table);
  // One move and the leg it waits for.
  std::size_t SequencesAtOnce() const override { return 2; }

  void OnDisable() override;

  // Dropped, not queued, while a move runs.
  void StartLerpActivity(SceneNode& nTarget);
  void StartLerp() { lerpNow = true; }
  void StopLerp() { lerpNow = false; }
  bool IsMoving() const { return inCamLerping; }

 private:
  Sequence CameraLerpToTarget();
  Sequence LerpToTargetPos(Vec3 myPosition, Vec3 targetPos);
  Sequence LerpToTargetPosRot(Vec3 myPosition, Vec3 targetPos, Quat myRotation, Quat targetRot);
  // Puts back the main camera's view from before the first-run set-up.
  static void RestoreUsualView();

  // Kept for the scene's bindings; the move itself does not look at it.
  bool lerpNow = false;
  bool inCamLerping = false;
};

}  // namespace larkspin
