#pragma once
// Steers the player with the on-screen stick: the character eases round towards where the stick
// points and walks at a fixed speed as soon as the stick leaves its dead zone, however far it is
// pushed; off the ground it sinks at a steady rate. The first-run camera looks at the shop from
// another side, so `DifferentCam` turns the stick's axes to match it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class CharacterMover;
class OnScreenJoystick;
class PlayerAnimator;

class PlayerMovement : public Component {
 public:
  // Squared stick lengths: below the first the stick rests; currentSpeed needs the second.
  static constexpr float kDeadZone = 0.001f;
  static constexpr float kSpeedThreshold = 0.05f;

  static PlayerMovement* Instance;

  // Set by the scene file.
  bool shouldMove = false;
  float moveSpeed = 5.0f;
  float rotateSpeed = 10.0f;
  OnScreenJoystick* joystick = nullptr;
  PlayerAnimator* playerAnimator = nullptr;
  float gravity = 4.0f;
  bool DifferentCam = false;

  // Runtime.
  CharacterMover* moveController = nullptr;

  ~PlayerMovement() override;
  static void Describe(FieldTable<PlayerMovement>& table);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override { Move(); }

  // The controller's speed while the stick is clearly pushed, else 0.
  float currentSpeed() const;
  static float ClampingValue(float value);
  void SetAnimHoldObject(bool isHold);

 private:
  void Move();

  Vec3 _moveDirHolder{0.0f};
  Vec3 _moveVector{0.0f};
};

}  // namespace larkspin
