/*
 * Checks that a clip slides its node between an out point and an in point at a steady pace,
 * following a bool on the animator beside it.
 */
#include <gtest/gtest.h>

#include "platform/sequences/character_animator.h"
#include "platform/core/scene.h"
#include "platform/sequences/two_point_clip.h"

namespace larkspin {
namespace {

constexpr float kFrame = 0.125f;  // exact in binary
constexpr std::int32_t kIn = CharacterAnimator::ParameterHandle("In");

class TwoPointClipTest : public ::testing::Test {
 protected:
  TwoPointClipTest() {
    Scene::BuildScope build(scene);
    SceneObject& cart = scene.CreateObject("Cart");
    // Matches neither point, so finding the node at the origin later shows that the clip put it
    // there.
    cart.Node().SetLocalPosition({7, 7, 7});
    animator = &cart.AddComponent<CharacterAnimator>();
    animator->boolParameters = {"In"};
    clip = &cart.AddComponent<TwoPointClip>();
    // Must be the same name as in boolParameters and kIn, as the bool is the tests' only control
    // over the clip.
    clip->parameter = "In";
    clip->outPosition = {0, 0, 0};
    clip->inPosition = {4, 0, 0};
    clip->duration = 1.0f;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene.Step(kFrame);
  }
  float X() const { return clip->Node().LocalPosition().x; }

  Scene scene;
  CharacterAnimator* animator = nullptr;
  TwoPointClip* clip = nullptr;
};

TEST_F(TwoPointClipTest, TheNodeStartsOnTheOutPointAndStaysThereWhileTheBoolIsOff) {
  EXPECT_EQ(clip->Node().LocalPosition(), Vec3(0, 0, 0));
  Frames(4);
  EXPECT_EQ(clip->Node().LocalPosition(), Vec3(0, 0, 0));
}

TEST_F(TwoPointClipTest, TheBoolCarriesTheNodeInAtASteadyPaceAndBackOutWhenItTurnsOff) {
  animator->SetBool(kIn, true);
  Frames(2);
  // Two frames are 0.25 s of a 1 s way of 4 units.
  EXPECT_FLOAT_EQ(X(), 1.0f);
  Frames(6);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(X(), 4.0f);
  EXPECT_FLOAT_EQ(clip->Progress(), 1.0f);

  animator->SetBool(kIn, false);
  Frames(8);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

// Four frames in reach 2, and one frame back gives 1.5. The return takes as long as the way
// already covered, not the full duration.
TEST_F(TwoPointClipTest, TurnedRoundHalfWayItGoesBackFromWhereItIs) {
  animator->SetBool(kIn, true);
  Frames(4);
  animator->SetBool(kIn, false);
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 1.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

}  // namespace
}  // namespace larkspin
