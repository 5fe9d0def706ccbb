/*
 * Pushes an on-screen stick and reads it back, checking that a push is held within the unit disc
 * and that the stick returns to centre when it is released or its object is hidden.
 */
#include "platform/ui/on_screen_joystick.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/scene.h"

namespace larkspin {
namespace {

struct PushCase {
  const char* name;
  Vec2 push;
  Vec2 read;
};

class OnScreenJoystickPushTest : public testing::TestWithParam<PushCase> {};

TEST_P(OnScreenJoystickPushTest, ReadsThePushClampedToTheUnitDisc) {
  const PushCase& push = GetParam();
  Scene scene;
  auto& stick = scene.CreateObject("Stick").AddComponent<OnScreenJoystick>();
  stick.SetInput(push.push.x, push.push.y);
  EXPECT_NEAR(stick.Horizontal(), push.read.x, 1e-6f);
  EXPECT_NEAR(stick.Vertical(), push.read.y, 1e-6f);
  // Compared exactly, since the direction must be the same pair of values and not a second
  // calculation.
  EXPECT_EQ(stick.Direction(), Vec2(stick.Horizontal(), stick.Vertical()));
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A push of (3, 0) keeps its direction and reads (1, 0). Not-a-number on one axis drops the whole
// push, the good 0.5 included.
INSTANTIATE_TEST_SUITE_P(
    Pushes, OnScreenJoystickPushTest,
    testing::Values(PushCase{"InsideKeptAsIs", {0.3f, -0.4f}, {0.3f, -0.4f}},
                    PushCase{"OnTheRimKept", {0.0f, -1.0f}, {0.0f, -1.0f}},
                    PushCase{"PastTheRimAlongAnAxis", {3.0f, 0.0f}, {1.0f, 0.0f}},
                    // (1, 1) is outside the disc although each axis is within [-1, 1].
                    PushCase{"DiagonalCornerPulledIn", {1.0f, 1.0f}, {std::sqrt(0.5f), std::sqrt(0.5f)}},
                    PushCase{"NotANumberLetsGo", {kNaN, 0.5f}, {0.0f, 0.0f}}),
    [](const testing::TestParamInfo<PushCase>& push) { return push.param.name; });

TEST(OnScreenJoystickTest, LetsGoWhenReleasedOrHidden) {
  Scene scene;
  auto& stick = scene.CreateObject("Stick").AddComponent<OnScreenJoystick>();
  stick.SetInput(0.5f, 0.5f);
  stick.Release();
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));

  // Pushed again, so that hiding has something to clear.
  stick.SetInput(0.5f, 0.5f);
  stick.Object().SetActive(false);
  EXPECT_EQ(stick.Direction(), Vec2(0.0f));
}

}  // namespace
}  // namespace larkspin
