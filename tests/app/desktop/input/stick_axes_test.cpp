// The steering keys and a gamepad's stick as pushes of the on-screen stick.

#include "app/desktop/input/stick_axes.h"

#include <gtest/gtest.h>

#include <string>

namespace larkspin {
namespace {

// The name becomes the suffix of the generated test's name, so it has to be unique and made of
// letters and digits only.
struct KeysCase {
  const char* name;
  SteeringKeys keys;
  Vec2 push;
};

class KeyAxesTest : public testing::TestWithParam<KeysCase> {};

TEST_P(KeyAxesTest, KeysPushAlongTheirAxesAtFullLength) {
  const Vec2 push = KeyAxes(GetParam().keys);
  EXPECT_NEAR(push.x, GetParam().push.x, 1e-6f);
  EXPECT_NEAR(push.y, GetParam().push.y, 1e-6f);
}

// One over the square root of two, so a push of (-kDiagonal, kDiagonal) has length 1, the same as
// a single key.
constexpr float kDiagonal = 0.70710678f;

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyAxesTest,
    testing::Values(KeysCase{"None", {}, {0.0f, 0.0f}},
                    KeysCase{"Right", {.right = true}, {1.0f, 0.0f}},
                    KeysCase{"Back", {.back = true}, {0.0f, -1.0f}},
                    KeysCase{"ForwardLeftIsNoFasterThanForward", {.left = true, .forward = true},
                             {-kDiagonal, kDiagonal}},
                    KeysCase{"OppositesCancel", {.left = true, .right = true}, {0.0f, 0.0f}},
                    KeysCase{"ThreeKeysLeaveTheOddOne",
                             {.right = true, .forward = true, .back = true}, {1.0f, 0.0f}},
                    KeysCase{"AllFour", {true, true, true, true}, {0.0f, 0.0f}}),
    [](const testing::TestParamInfo<KeysCase>& keys) { return std::string(keys.param.name); });

TEST(GamepadAxesTest, TheStickIsUpForForwardAndRestsInItsDeadZone) {
  EXPECT_EQ(GamepadAxes(0, 0), Vec2(0.0f));
  // A worn stick resting a little off centre.
  EXPECT_EQ(GamepadAxes(5000, -3000), Vec2(0.0f));
  // The lowest 16-bit value lies one step beyond the highest, so dividing by 32767 gives about
  // 1.00003. The tolerance is tight enough to catch a push that is not held at 1.
  const Vec2 up = GamepadAxes(0, -32768);
  EXPECT_NEAR(up.x, 0.0f, 1e-6f);
  EXPECT_NEAR(up.y, 1.0f, 1e-6f) << "full forward, no further than the rim";
  const Vec2 right = GamepadAxes(32767, 0);
  EXPECT_NEAR(right.x, 1.0f, 1e-6f);
}

TEST(GamepadAxesTest, PushesBeyondTheDeadZoneGrowFromNothing) {
  // The cast drops less than one step of 1/32767, far below the 1e-3 tolerance of the checks.
  const auto pushAt = [](float share) {
    return GamepadAxes(static_cast<std::int16_t>(share * 32767.0f), 0).x;
  };
  // The range left after the dead zone is stretched over 0 to 1. With a dead zone of 0.2, a share
  // of 0.21 gives 0.01 / 0.8 = 0.0125, and 0.6 gives 0.4 / 0.8 = 0.5.
  EXPECT_NEAR(pushAt(kGamepadDeadZone + 0.01f), 0.0125f, 1e-3f);
  EXPECT_NEAR(pushAt(0.6f), 0.5f, 1e-3f);
  EXPECT_LT(pushAt(0.5f), pushAt(0.7f));
}

}  // namespace
}  // namespace larkspin
