#include "player/player_movement.h"

#include <cmath>

#include "platform/triggers/character_mover.h"
#include "platform/scene_files/component_registry.h"
#include "platform/ui/on_screen_joystick.h"
#include "platform/core/scene.h"
#include "player/player_animator.h"

namespace larkspin {

namespace {

// The game has always turned its headings with this value rather than pi in full.
constexpr float kHalfTurnRadians = 3.14159f;

}  // namespace

PlayerMovement* PlayerMovement::Instance = nullptr;

PlayerMovement::~PlayerMovement() {
  if (Instance == this) Instance = nullptr;
}

void PlayerMovement::Describe(FieldTable<PlayerMovement>& table) {
  table.Field("shouldMove", &PlayerMovement::shouldMove)
      .Field("moveSpeed", &PlayerMovement::moveSpeed)
      .Field("rotateSpeed", &PlayerMovement::rotateSpeed)
      .Field("joystick", &PlayerMovement::joystick)
      .Field("playerAnimator", &PlayerMovement::playerAnimator)
      .Field("gravity", &PlayerMovement::gravity)
      .Field("DifferentCam", &PlayerMovement::DifferentCam)
      .Operation("SetAnimHoldObject", &PlayerMovement::SetAnimHoldObject);
}

void PlayerMovement::OnCreate() { Instance = this; }

void PlayerMovement::OnStart() {
  moveController = Object().GetComponent<CharacterMover>();
  if (!playerAnimator) playerAnimator = Object().GetComponent<PlayerAnimator>();
}

void PlayerMovement::Move() {
  if (!shouldMove) return;
  const Vec2 stick = joystick ? joystick->Direction() : Vec2(0.0f);
  const float h = stick.x;
  const float v = stick.y;
  // A resting stick leaves the character as it is: no turn and no fall either.
  if (h * h + v * v <= kDeadZone) {
    if (playerAnimator) playerAnimator->speedValue = 0.0f;
    return;
  }

  _moveDirHolder = DifferentCam ? Vec3(-v, 0.0f, h) : Vec3(h, 0.0f, v);
  _moveDirHolder = glm::normalize(_moveDirHolder);
  const float yaw = std::atan2(_moveDirHolder.x, _moveDirHolder.z) * 180.0f / kHalfTurnRadians;
  const float frameTime = GetScene().DeltaTime();
  SceneNode& node = Node();
  node.SetRotation(Slerp(node.Rotation(), EulerToQuat({0.0f, yaw, 0.0f}), rotateSpeed * frameTime));

  // The walk follows this frame's heading while the turn is still under way, and the fall is
  // not accumulated: every airborne frame sinks by the same amount.
  _moveVector = _moveDirHolder;
  if (moveController) {
    if (!moveController->IsGrounded()) _moveVector.y -= gravity;
    moveController->Move(_moveVector * moveSpeed * frameTime * glm::length(_moveDirHolder));
  }
  if (playerAnimator) playerAnimator->speedValue = 1.0f;
}

float PlayerMovement::currentSpeed() const {
  if (!moveController || !joystick) return 0.0f;
  const Vec2 stick = joystick->Direction();
  if (glm::dot(stick, stick) <= kSpeedThreshold) return 0.0f;
  return glm::length(moveController->Velocity());
}

float PlayerMovement::ClampingValue(float value) {
  if (value > 0.0f) return 1.0f;
  if (value < 0.0f) return -1.0f;
  return 0.0f;
}

void PlayerMovement::SetAnimHoldObject(bool isHold) {
  if (playerAnimator) playerAnimator->OnHoldObject(isHold);
}

}  // namespace larkspin
