#pragma once
// The plain upward flight of a note sent up by a CashLerpTrigger. Its end point is the world
// point of the HUD cash icon shifted by `offset` (pixels and depth in front of the camera), taken
// when the note is enabled; unlike CoinAnim it does not follow the camera. While `move` is set
// the flight clock runs at `currentMoveSpeed` per second and each frame covers the share `curve`
// gives for the clock of the remaining way; the note switches off once the clock reaches 1,
// staying inactive wherever its sender hung it.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/sequences/value_curve.h"

namespace larkspin {

template <class T>
class FieldTable;
class SceneCamera;

class MoveToTop : public Component {
 public:
  // Set by the scene file.
  float currentMoveSpeed = 1.0f;
  ValueCurve curve;
  bool move = false;
  Vec3 offset{-40.0f, 0.0f, 20.0f};

  // Set by scene files but read by nothing: kept so the files load as written.
  ValueCurve scaleCurve;
  float duration = 5.0f;

  // Runtime.
  SceneObject* ui_element_object = nullptr;  // the HUD cash icon, taken from UIManager
  SceneCamera* UIcamera = nullptr;  // the main camera, taken with the icon

  static void Describe(FieldTable<MoveToTop>& table);

  void OnEnable() override { AimAtIcon(); }
  void OnStart() override { AimAtIcon(); }
  void OnDisable() override { move = false; }
  void OnUpdate() override;

 private:
  void AimAtIcon();

  Vec3 targetPosition{0.0f};
  bool aimed_ = false;  // an icon and a camera were there to aim at
  float currentTime = 0.0f;
};

}  // namespace larkspin
