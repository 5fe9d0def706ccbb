/*
 * Checks how an animator stores parameters that are addressed by handles made from their names.
 * MakeAnimator declares one integer and one bool parameter by name, and the tests read and write
 * them through the two compile-time handles. A write takes effect only if both the name and the
 * kind match a declaration.
 */
#include "platform/sequences/character_animator.h"

#include <gtest/gtest.h>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr std::int32_t kMoveState = CharacterAnimator::ParameterHandle("moveState");
constexpr std::int32_t kGrabHold = CharacterAnimator::ParameterHandle("GrabHold");

CharacterAnimator& MakeAnimator(Scene& scene) {
  // Lives until the return, so both name lists are filled in before the scope closes.
  Scene::BuildScope build(scene);
  auto& animator = scene.CreateObject("Customer").AddComponent<CharacterAnimator>();
  animator.integerParameters = {"moveState"};
  animator.boolParameters = {"GrabHold"};
  return animator;
}

TEST(CharacterAnimatorTest, HandlesComeFromTheNameAlone) {
  static_assert(kMoveState == CharacterAnimator::ParameterHandle("moveState"));
  EXPECT_NE(kMoveState, kGrabHold);
  // Handles are case-sensitive.
  EXPECT_NE(CharacterAnimator::ParameterHandle("movestate"), kMoveState);
}

TEST(CharacterAnimatorTest, DeclaredParametersStartAtZeroAndKeepWhatIsSet) {
  Scene scene;
  CharacterAnimator& animator = MakeAnimator(scene);
  EXPECT_EQ(animator.GetInteger(kMoveState), 0);
  EXPECT_FALSE(animator.GetBool(kGrabHold));

  animator.SetInteger(kMoveState, 2);
  animator.SetBool(kGrabHold, true);
  EXPECT_EQ(animator.GetInteger(kMoveState), 2);
  EXPECT_TRUE(animator.GetBool(kGrabHold));
}

// The customers' controller has an integer "moveState": setting it as a float, as the player's
// controller would, must not disturb it.
TEST(CharacterAnimatorTest, AParameterOfAnotherKindOrNameIsLeftAlone) {
  Scene scene;
  CharacterAnimator& animator = MakeAnimator(scene);
  animator.SetInteger(kMoveState, 1);
  // Ignored because the handle names an integer: that stays 1, and reading it as a float gives 0
  // rather than 0.5 or 1.
  animator.SetFloat(kMoveState, 0.5f);
  animator.SetBool(CharacterAnimator::ParameterHandle("Dance"), true);
  EXPECT_EQ(animator.GetInteger(kMoveState), 1);
  EXPECT_EQ(animator.GetFloat(kMoveState), 0.0f);
  EXPECT_FALSE(animator.GetBool(CharacterAnimator::ParameterHandle("Dance")));
}

}  // namespace
}  // namespace larkspin
