// Characters are posed from their animators: still legs while they stand, legs swinging against
// the arms while they walk, arms reaching forward while they hold something.

#include "app/desktop/render/character_pose.h"

#include <gtest/gtest.h>

namespace larkspin {
namespace {

constexpr std::size_t kLeftLeg = 0;
constexpr std::size_t kRightLeg = 1;
constexpr std::size_t kLeftArm = 4;
constexpr std::size_t kRightArm = 5;

// The far end of a limb (its capsule's bottom) in the character's space.
Vec3 Tip(const CharacterParts& parts, std::size_t limb) {
  return Vec3(parts[limb].local * Vec4(0.0f, -0.5f, 0.0f, 1.0f));
}

TEST(CharacterPoseTest, AStandingCharacterKeepsItsLegsUnderItWhateverTheTime) {
  for (float time : {0.0f, 0.13f, 0.4f, 2.7f}) {
    const CharacterParts parts = PoseCharacter({1, 0, 0, 1}, {0.0f, false}, time);
    EXPECT_NEAR(Tip(parts, kLeftLeg).z, 0.0f, 1e-5f) << time;
    EXPECT_NEAR(Tip(parts, kRightLeg).z, 0.0f, 1e-5f) << time;
    EXPECT_NEAR(Tip(parts, kLeftLeg).y, 0.0f, 0.05f) << "feet on the floor";
  }
}

TEST(CharacterPoseTest, AWalkerSwingsItsLegsOppositeWaysAndEachArmAgainstItsLeg) {
  // A quarter stride in: the swing is at its widest.
  const CharacterParts parts = PoseCharacter({1, 0, 0, 1}, {0.6f, false}, 0.147f);
  const float leftFoot = Tip(parts, kLeftLeg).z;
  const float rightFoot = Tip(parts, kRightLeg).z;
  EXPECT_GT(std::abs(leftFoot), 0.2f);
  EXPECT_LT(leftFoot * rightFoot, 0.0f) << "both feet went the same way";
  EXPECT_LT(leftFoot * Tip(parts, kLeftArm).z, 0.0f) << "the left arm goes with the left leg";
}

TEST(CharacterPoseTest, HoldingReachesBothArmsForwardEvenWhileWalking) {
  for (float moveState : {0.0f, 1.0f}) {
    const CharacterParts parts = PoseCharacter({1, 0, 0, 1}, {moveState, true}, 0.147f);
    for (std::size_t arm : {kLeftArm, kRightArm}) {
      const Vec3 shoulder = Vec3(parts[arm].local * Vec4(0.0f, 0.5f, 0.0f, 1.0f));
      EXPECT_GT(Tip(parts, arm).z - shoulder.z, 0.4f) << "arm " << arm;
    }
  }
}

TEST(CharacterPoseTest, TheClothesTakeTheCharactersColour) {
  const Color blue{0.3f, 0.5f, 0.8f, 1.0f};
  const CharacterParts parts = PoseCharacter(blue, {}, 0.0f);
  EXPECT_EQ(parts[2].color, blue);
  EXPECT_EQ(parts[kLeftArm].color, blue);
  EXPECT_NE(parts[3].color, blue) << "the head has its own skin colour";
}

}  // namespace
}  // namespace larkspin
