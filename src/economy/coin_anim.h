#pragma once
// The flight of one note or coin between the world and the HUD cash icon, in both directions.
//
// Upwards (MoveToCanvas), a collected note flies into the icon: its end point is the world point
// 20 units in front of the camera behind the icon, found again every physics step from the
// camera's pose of that moment, so the note keeps heading for the icon while the camera follows
// the player. Downwards (CanvasToWorldPoint), a paid note starts behind the icon and falls to a
// point in the world, growing or shrinking to `TargetScale` on the way. Each physics step covers
// a share of the remaining way that grows with the time flown, so the note eases in; it vanishes
// into the pool 1.5 units short of its end point. The upward share also scales with `speed`: at 0
// the note never leaves.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneCamera;

class CoinAnim : public Component {
 public:
  // How far in front of the camera the icon's screen point is taken.
  static constexpr float kIconDepth = 20.0f;
  static constexpr float kArrivalDistance = 1.5f;

  // Set by the scene file.
  // Designer-set; else the main camera (UIManager's).
  SceneCamera* mainCamera = nullptr;
  float speed = 1.0f;
  Vec3 TargetScale{1.0f};

  // Runtime.
  // Upwards the icon's screen point, downwards the world end point.
  Vec3 target{0.0f};
  float startTime = 0.0f;
  float journeyLength = 0.0f;
  bool canMove = false;
  std::int32_t coinsEarning = 0;  // read by nothing
  Vec3 ActualScale{1.0f};
  bool canGiveCash = false;

  static void Describe(FieldTable<CoinAnim>& table);

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFixedUpdate() override;

  void MoveToCanvas(SceneNode& targetTransform, std::int32_t earnings);
  // From the icon, shifted on screen by `offset` (pixels, depth), down to `targetTransform` +
  // `offset2`.
  void CanvasToWorldPoint(Vec3 targetTransform, Vec3 offset, Vec3 offset2);

 private:
  // The share of the remaining way covered in this step.
  float Progress(float rate, float factor) const;
  void FlyUp();
  void FlyDown();
  void FindMainCamera();
  void PopIcon(float scale) const;
  void Land();

  Vec3 screenToTarget{0.0f};
};

}  // namespace larkspin
