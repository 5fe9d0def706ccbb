/*
 * Checks how LookOfStick turns a stick's rectangle and push into a base circle and a knob, with
 * four pushes on one rectangle.
 */
#include <gtest/gtest.h>

#include "app/desktop/hud/joystick_look.h"

namespace larkspin {
namespace {

TEST(JoystickLookTest, TheKnobIsPushedFromTheCentreAndReachesTheRimAtFullPush) {
  const UiRect stick{100, 50, 300, 300};  // centre (250, 200), radius 150
  struct Case {
    Vec2 direction;
    Vec2 knob;
    bool pushed;
  };
  // The knob lies at centre + direction * radius: (-0.6, 0.8) gives (250 - 90, 200 + 120) = (160,
  // 320).
  for (const Case c : {Case{{0, 0}, {250, 200}, false}, Case{{1, 0}, {400, 200}, true},
                       Case{{0, -0.5f}, {250, 125}, true}, Case{{-0.6f, 0.8f}, {160, 320}, true}}) {
    const StickLook look = LookOfStick(stick, c.direction);
    EXPECT_EQ(look.baseCentre, Vec2(250, 200));
    EXPECT_FLOAT_EQ(look.baseRadius, 150);
    EXPECT_NEAR(look.knobCentre.x, c.knob.x, 1e-3);
    EXPECT_NEAR(look.knobCentre.y, c.knob.y, 1e-3);
    EXPECT_EQ(look.pushed, c.pushed);
    EXPECT_LT(look.knobRadius, look.baseRadius);
  }
}

}  // namespace
}  // namespace larkspin
