/*
 * Checks how a stick push becomes a turn, a walk, a fall and the speed handed to the animator.
 * Tests set the stick on the shop fixture, Step the scene with a fixed frame time and compare the
 * player node's position and rotation with values worked out by hand. Most run one frame with the
 * stick at rest first, so that the checked frames start from a settled scene. The last test
 * repeats the walk against a wall and counts heap allocations.
 */
#include "player/player_movement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "heap_allocations.h"
#include "platform/triggers/solid_box.h"
#include "player/camera_follow.h"
#include "player_scene.h"

namespace larkspin {
namespace {

using test::PlayerShop;

// Exact in binary, so that moves and falls come out exactly.
constexpr float kFrame = 0.015625f;

// Compares each component on its own, not the distance, and a difference equal to the tolerance
// still passes. On failure both vectors are printed, which a plain boolean check would not do.
testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  if (glm::all(glm::lessThanEqual(glm::abs(actual - expected), Vec3(tolerance)))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                     << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

// A turn about the y axis in degrees: 0 faces +z and 90 faces +x, the convention behind the yaw
// and heading columns below.
Quat Yaw(float degrees) { return EulerToQuat({0.0f, degrees, 0.0f}); }

// One push of the stick and its outcome in a single frame. The yaw and heading describe the same
// direction, except when walks is false: then the yaw stays at the starting 30 and the heading
// goes unused.
struct StickCase {
  const char* name;
  Vec2 stick;
  bool differentCam;
  bool walks;
  float yaw;        // where the character faces afterwards; it started at 30
  Vec3 heading;     // unit direction of the walk
};

class PlayerMovementStickTest : public testing::TestWithParam<StickCase> {};

TEST_P(PlayerMovementStickTest, TurnsAndWalksAlongTheMappedHeading) {
  const StickCase& push = GetParam();
  PlayerShop shop;
  shop.movement->DifferentCam = push.differentCam;
  // Starts away from each walking case's target yaw, so a character that fails to turn is caught,
  // and one that turns inside the dead zone is too.
  shop.PlayerNode().SetRotation(Yaw(30.0f));
  shop.scene.Step(kFrame);

  shop.stick->SetInput(push.stick.x, push.stick.y);
  shop.scene.Step(kFrame);
  EXPECT_LT(AngleBetween(shop.PlayerNode().Rotation(), Yaw(push.yaw)), 0.05f);
  // The heading has unit length, so any push outside the dead zone covers 5 * 0.015625 = 0.078125
  // units in the frame, however far the stick is pushed.
  const Vec3 walk = push.walks ? push.heading * 5.0f * kFrame : Vec3(0.0f);
  EXPECT_TRUE(Near(shop.PlayerNode().Position(), walk));
  EXPECT_EQ(shop.animator->speedValue, push.walks ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Sticks, PlayerMovementStickTest,
    testing::Values(
        // Squared length 0.0013, just outside the dead zone: a full-speed walk.
        StickCase{"JustOutsideTheDeadZone", {0.03f, 0.02f}, false, true, 56.31f, glm::normalize(Vec3(0.03f, 0, 0.02f))},
        // Squared length 0.0008: no turn, no walk.
        StickCase{"InsideTheDeadZone", {0.02f, 0.02f}, false, false, 30.0f, {}},
        StickCase{"UpHeadsAlongZ", {0, 1}, false, true, 0.0f, {0, 0, 1}},
        StickCase{"UpOnTheFirstRunCameraHeadsAlongMinusX", {0, 1}, true, true, -90.0f, {-1, 0, 0}},
        StickCase{"RightHeadsAlongX", {1, 0}, false, true, 90.0f, {1, 0, 0}},
        StickCase{"RightOnTheFirstRunCameraHeadsAlongZ", {1, 0}, true, true, 0.0f, {0, 0, 1}},
        StickCase{"AHalfPushWalksAtFullSpeed", {0, -0.5f}, false, true, 180.0f, {0, 0, -1}}),
    [](const testing::TestParamInfo<StickCase>& push) { return push.param.name; });

TEST(PlayerMovementTest, EachFrameCoversAQuarterOfTheRemainingTurnAtRotateSpeed15) {
  PlayerShop shop;
  shop.movement->rotateSpeed = 15.0f;
  shop.scene.Step(1.0f / 60.0f);
  shop.stick->SetInput(1, 0);
  // At speed 15 and 1/60 s a frame closes 15 / 60 = 0.25 of the angle left, so the remainder runs
  // 67.5, 50.6, 38.0, 28.5 degrees. The turn slows down as it nears the heading instead of going
  // at a constant rate.
  float remaining = 90.0f;
  for (int frame = 0; frame < 4; ++frame) {
    shop.scene.Step(1.0f / 60.0f);
    remaining *= 0.75f;
    EXPECT_NEAR(AngleBetween(shop.PlayerNode().Rotation(), Yaw(90.0f)), remaining, 0.02f) << "frame " << frame;
  }
}

TEST(PlayerMovementTest, AnAirborneCharacterSinksTheSameAmountEveryFrame) {
  PlayerShop shop(10, {0, 10, 0});
  shop.movement->gravity = 4.0f;
  shop.stick->SetInput(1, 0);
  shop.scene.Step(kFrame);
  for (int frame = 0; frame < 6; ++frame) {
    const Vec3 before = shop.PlayerNode().Position();
    shop.scene.Step(kFrame);
    const Vec3 after = shop.PlayerNode().Position();
    // The drop is moveSpeed 5 times gravity 4, or 20 units per second: 0.3125 in each frame. It
    // does not grow from frame to frame, so the fall has no acceleration.
    EXPECT_FLOAT_EQ(before.y - after.y, 20.0f * kFrame) << "frame " << frame;
    EXPECT_FLOAT_EQ(after.x - before.x, 5.0f * kFrame);
  }
  EXPECT_FALSE(shop.mover->IsGrounded());
}

TEST(PlayerMovementTest, ARestingStickStopsTheFallToo) {
  PlayerShop shop(10, {0, 10, 0});
  shop.Frames(3, kFrame);
  // Compared exactly: without a push not even a small sink is applied, although the character
  // hangs 10 units up.
  EXPECT_EQ(shop.PlayerNode().Position(), Vec3(0, 10, 0));
}

TEST(PlayerMovementTest, WithTheMoverSwitchedOffTheCharacterTurnsButStays) {
  PlayerShop shop;
  shop.scene.Step(kFrame);
  shop.mover->SetEnabled(false);
  shop.stick->SetInput(1, 0);
  shop.Frames(2, kFrame);
  EXPECT_EQ(shop.PlayerNode().Position(), Vec3(0.0f));
  EXPECT_LT(AngleBetween(shop.PlayerNode().Rotation(), Yaw(90.0f)), 0.05f);
  // The animator is told about the walk from the stick, while currentSpeed reads 0 because the
  // mover is off.
  EXPECT_EQ(shop.animator->speedValue, 1.0f);
  EXPECT_EQ(shop.movement->currentSpeed(), 0.0f);
}

TEST(PlayerMovementTest, NothingHappensWhileShouldMoveIsOff) {
  PlayerShop shop;
  shop.movement->shouldMove = false;
  // Set by hand, so that a movement which reset the speed while switched off would show up as 0.
  shop.animator->speedValue = 1.0f;
  shop.stick->SetInput(1, 0);
  shop.Frames(2, kFrame);
  EXPECT_EQ(shop.PlayerNode().Position(), Vec3(0.0f));
  EXPECT_EQ(shop.animator->speedValue, 1.0f);
}

struct SpeedCase {
  const char* name;
  Vec2 stick;
  float currentSpeed;
};

class PlayerMovementSpeedTest : public testing::TestWithParam<SpeedCase> {};

// The speed has a higher threshold than the walk. A squared push length of 0.03 still reads 0,
// while 0.23 squared, about 0.053, reads the full 5; nothing in between is reported.
TEST_P(PlayerMovementSpeedTest, CountsOnlyAClearPush) {
  const SpeedCase& push = GetParam();
  PlayerShop shop;
  shop.scene.Step(kFrame);
  shop.stick->SetInput(push.stick.x, push.stick.y);
  shop.scene.Step(kFrame);
  EXPECT_NEAR(shop.movement->currentSpeed(), push.currentSpeed, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Pushes, PlayerMovementSpeedTest,
    testing::Values(SpeedCase{"Resting", {0, 0}, 0.0f},
                    // Squared length 0.03: the character walks, yet the speed reads 0.
                    SpeedCase{"WalkingBelowTheThreshold", {std::sqrt(0.03f), 0}, 0.0f},
                    SpeedCase{"JustAboveTheThreshold", {0, 0.23f}, 5.0f},
                    SpeedCase{"FullPush", {-1, 0}, 5.0f}),
    [](const testing::TestParamInfo<SpeedCase>& push) { return push.param.name; });

TEST(PlayerMovementTest, ClampingValueAnswersTheSign) {
  // There is no dead zone here: even 1e-30 counts as positive, and negative zero compares equal to
  // zero.
  const std::pair<float, float> cases[] = {{-0.2f, -1.0f}, {0.0f, 0.0f}, {-0.0f, 0.0f}, {3.0f, 1.0f}, {1e-30f, 1.0f}};
  for (const auto& [value, sign] : cases) EXPECT_EQ(PlayerMovement::ClampingValue(value), sign) << value;
}

TEST(PlayerMovementTest, PublishesItselfAndFindsItsParts) {
  PlayerShop shop;
  // Cleared after the fixture is built, so the pointer checked below can only have been filled in
  // during the Step.
  shop.movement->playerAnimator = nullptr;
  shop.scene.Step(kFrame);
  EXPECT_EQ(PlayerMovement::Instance, shop.movement);
  EXPECT_EQ(shop.movement->moveController, shop.mover);
  EXPECT_EQ(shop.movement->playerAnimator, shop.animator);
}

// Walking into a wall and along it with the camera in tow, once the scene has warmed up.
TEST(PlayerMovementTest, SteadyWalkingDoesNotAllocate) {
  PlayerShop shop;
  {
    Scene::BuildScope build(shop.scene);
    SceneObject& wall = shop.scene.CreateObject("Wall");
    wall.Node().SetLocalPosition({3, 1, 0});
    // Two units wide around x = 3, so the near face is at x = 2 and the character ends up 0.5
    // short of it, at 1.5.
    wall.AddComponent<SolidBox>().size = {2, 2, 8};
    auto& camera = shop.scene.CreateObject("Camera").AddComponent<CameraFollow>();
    camera.player = &shop.PlayerNode().Object();
  }
  shop.stick->SetInput(1, 0.2f);
  // Ten frames cover at most 0.78 units, so the character first reaches the wall inside the
  // measured stretch, and the contact is counted as well.
  shop.Frames(10, kFrame);
  const std::size_t heap = heap::HeapAllocations();
  for (int frame = 0; frame < 120; ++frame) {
    // The sideways part flips every 20 frames, which makes the character slide along the wall both
    // ways while it keeps pushing against it.
    shop.stick->SetInput(1, frame % 40 < 20 ? 0.3f : -0.3f);
    if (frame % 30 == 0) shop.recorded.keys.Press(Key::G);
    shop.scene.Step(kFrame);
  }
  EXPECT_EQ(heap::HeapAllocations(), heap);
  EXPECT_NEAR(shop.PlayerNode().Position().x, 1.5f, 1e-4f);
}

}  // namespace
}  // namespace larkspin
