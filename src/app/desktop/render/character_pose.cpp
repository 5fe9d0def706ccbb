#include "app/desktop/render/character_pose.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/sequences/character_animator.h"

namespace larkspin {

namespace {

constexpr float kStridesPerSecond = 1.7f;
constexpr float kLegSwingDegrees = 32.0f;
constexpr float kArmSwingDegrees = 26.0f;
// Forward reach of arms under a load; -90 would be straight ahead.
constexpr float kHoldingArmDegrees = -75.0f;

constexpr Color kSkin{0.96f, 0.78f, 0.64f, 1.0f};
constexpr Color kEyes{0.12f, 0.1f, 0.1f, 1.0f};
constexpr Color kHair{0.5f, 0.3f, 0.16f, 1.0f};
constexpr Color kShoes{0.2f, 0.15f, 0.13f, 1.0f};
constexpr Color kFrame{0.5f, 0.34f, 0.2f, 1.0f};

// The limb mesh is 0.5 across and 1 tall; a limb of `width` and `length` hanging from
// `pivot`, turned forward by `pitch` degrees and outward by `roll` degrees.
Mat4 Limb(Vec3 pivot, float pitch, float roll, float width, float length) {
  Mat4 m = glm::translate(Mat4(1.0f), pivot);
  m = glm::rotate(m, roll * kDegToRad, kForward);
  m = glm::rotate(m, pitch * kDegToRad, kRight);
  m = glm::translate(m, {0.0f, -length * 0.5f, 0.0f});
  return glm::scale(m, {width * 2.0f, length, width * 2.0f});
}

Mat4 Placed(Vec3 centre, Vec3 size) {
  return glm::scale(glm::translate(Mat4(1.0f), centre), size);
}

Color Darker(Color colour, float factor) {
  return {colour.x * factor, colour.y * factor, colour.z * factor, colour.w};
}

}  // namespace

CharacterStance StanceOf(const CharacterAnimator& animator) {
  static constexpr std::int32_t kMoveState = CharacterAnimator::ParameterHandle("moveState");
  static constexpr std::int32_t kGrabHold = CharacterAnimator::ParameterHandle("GrabHold");
  // Whichever kind the character declares; the other reads as zero.
  const float moveState =
      animator.GetFloat(kMoveState) + static_cast<float>(animator.GetInteger(kMoveState));
  return {moveState, animator.GetBool(kGrabHold)};
}

CharacterParts PoseCharacter(Color colour, CharacterStance stance, float time) {
  const bool walking = stance.moveState > 0.0f;
  const float swing = walking ? std::sin(time * 2.0f * kPi * kStridesPerSecond) : 0.0f;
  const float legPitch = swing * kLegSwingDegrees;
  const float armPitch = stance.holding ? kHoldingArmDegrees : -swing * kArmSwingDegrees;
  // A walker bobs twice a stride.
  const float bob = walking ? 0.03f * std::abs(swing) : 0.0f;
  const float armRoll = stance.holding ? 0.0f : 9.0f;

  const Color trousers = Darker(colour, 0.55f);
  // A shoe at the foot of each swinging leg, a little longer forward than the leg is thick.
  const auto shoe = [&](float x, float pitch) {
    Mat4 m = glm::translate(Mat4(1.0f), {x, 0.82f + bob, 0.0f});
    m = glm::rotate(m, pitch * kDegToRad, kRight);
    return glm::scale(glm::translate(m, {0.0f, -0.8f, 0.05f}), {0.2f, 0.1f, 0.3f});
  };
  return {{
      {MeshKind::Limb, Limb({-0.12f, 0.82f + bob, 0.0f}, legPitch, 0.0f, 0.12f, 0.84f), trousers},
      {MeshKind::Limb, Limb({0.12f, 0.82f + bob, 0.0f}, -legPitch, 0.0f, 0.12f, 0.84f), trousers},
      {MeshKind::Capsule, Placed({0.0f, 1.16f + bob, 0.0f}, {1.04f, 0.82f, 0.68f}), colour},
      {MeshKind::Sphere, Placed({0.0f, 1.72f + bob, 0.0f}, Vec3(0.38f)), kSkin},
      {MeshKind::Limb, Limb({-0.31f, 1.46f + bob, 0.0f}, armPitch, -armRoll, 0.085f, 0.6f), colour},
      {MeshKind::Limb, Limb({0.31f, 1.46f + bob, 0.0f}, stance.holding ? armPitch : -armPitch,
                               armRoll, 0.085f, 0.6f),
       colour},
      {MeshKind::Box, Placed({-0.075f, 1.76f + bob, 0.175f}, {0.05f, 0.07f, 0.03f}), kEyes},
      {MeshKind::Box, Placed({0.075f, 1.76f + bob, 0.175f}, {0.05f, 0.07f, 0.03f}), kEyes},
      {MeshKind::Sphere, Placed({0.0f, 1.82f + bob, -0.04f}, {0.39f, 0.22f, 0.38f}), kHair},
      {MeshKind::Box, shoe(-0.12f, legPitch), kShoes},
      {MeshKind::Box, shoe(0.12f, -legPitch), kShoes},
      {MeshKind::Cylinder, Placed({0.0f, 0.98f + bob, 0.0f}, {0.56f, 0.08f, 0.38f}), Darker(colour, 0.35f)},
      {MeshKind::Box, Placed({0.0f, 1.2f + bob, -0.25f}, {0.3f, 0.42f, 0.05f}), kFrame},
  }};
}

}  // namespace larkspin
