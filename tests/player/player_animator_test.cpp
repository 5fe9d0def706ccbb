/*
 * Drives PlayerAnimator through the shop fixture and reads back what it leaves on the
 * CharacterAnimator after a Step. Input comes by three ways: the joystick through the movement,
 * direct pose calls, and recorded key presses. Writes show up in the pose only once a frame has
 * run, so each check follows a Step.
 */
#include "player/player_animator.h"

#include <gtest/gtest.h>

#include "player_scene.h"

namespace larkspin {
namespace {

using test::kGrabHold;
using test::kMoveState;
using test::PlayerShop;

constexpr float kFrame = 0.125f;

// Reads the pose during the frame's updates, before the animator has moved.
class PoseReader : public Component {
 public:
  explicit PoseReader(const CharacterAnimator& pose) : pose_(pose) {}
  void OnUpdate() override { seenInUpdate = pose_.GetFloat(kMoveState); }
  // Starts at a value no check expects, so a reader that never got its update cannot pass as a
  // resting 0.
  float seenInUpdate = -1.0f;

 private:
  const CharacterAnimator& pose_;
};

TEST(PlayerAnimatorTest, ThePlayersMoveStateFollowsItsWalkOnceTheAnimatorHasMoved) {
  PlayerShop shop;
  PoseReader* reader = nullptr;
  {
    Scene::BuildScope build(shop.scene);
    reader = &shop.scene.CreateObject("Reader").AddComponent<PoseReader>(*shop.pose);
  }
  shop.scene.Step(kFrame);
  shop.stick->SetInput(0, 1);
  shop.scene.Step(kFrame);
  // The stick was pushed before this frame, yet its updates still saw the old 0; the 1 arrives
  // later within the same Step.
  EXPECT_EQ(reader->seenInUpdate, 0.0f);
  EXPECT_EQ(shop.pose->GetFloat(kMoveState), 1.0f);

  shop.stick->Release();
  shop.scene.Step(kFrame);
  EXPECT_EQ(shop.pose->GetFloat(kMoveState), 0.0f);
}

TEST(PlayerAnimatorTest, ACustomerGetsIntegerPosesAndNoFloat) {
  PlayerShop shop;
  shop.animator->isPlayer = false;
  shop.pose->integerParameters = {"moveState"};
  shop.pose->OnCreate();  // the customer's controller declares the integer too
  shop.scene.Step(kFrame);
  // A nonzero speed, so that the float checks below would notice a customer writing it to
  // moveState.
  shop.animator->SetSpeedValue(1.0f);

  const std::pair<void (*)(PlayerAnimator&), std::int32_t> poses[] = {
      {[](PlayerAnimator& a) { a.SetToWalk(); }, 1},
      {[](PlayerAnimator& a) { a.SetToRun(); }, 2},
      {[](PlayerAnimator& a) { a.SetToIdle(); }, 0}};
  for (const auto& [set, state] : poses) {
    set(*shop.animator);
    shop.scene.Step(kFrame);
    EXPECT_EQ(shop.pose->GetInteger(kMoveState), state);
    EXPECT_EQ(shop.pose->GetFloat(kMoveState), 0.0f);
  }
}

TEST(PlayerAnimatorTest, KeysGAndUSwitchTheCarryPose) {
  PlayerShop shop;
  shop.scene.Step(kFrame);
  shop.recorded.keys.Press(Key::G);
  shop.scene.Step(kFrame);
  EXPECT_TRUE(shop.pose->GetBool(kGrabHold));
  shop.scene.Step(kFrame);  // a key counts in the frame it went down only
  EXPECT_TRUE(shop.pose->GetBool(kGrabHold));

  shop.recorded.keys.Press(Key::U);
  shop.scene.Step(kFrame);
  EXPECT_FALSE(shop.pose->GetBool(kGrabHold));

  // Both in one frame: G first, then U.
  shop.recorded.keys.Press(Key::G);
  shop.recorded.keys.Press(Key::U);
  shop.scene.Step(kFrame);
  // U is handled last and clears what G set; the opposite order would leave the pose true.
  EXPECT_FALSE(shop.pose->GetBool(kGrabHold));
}

}  // namespace
}  // namespace larkspin
