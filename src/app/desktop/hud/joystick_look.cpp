/*
 * Turns the stick's screen rectangle and direction into circles to draw: a 200 pixel wide
 * rectangle gives radii of 100 and 45, and direction (1, 0) moves the knob 100 pixels right.
 */
#include "app/desktop/hud/joystick_look.h"

namespace larkspin {

namespace {

constexpr float kKnobShare = 0.45f;

}  // namespace

StickLook LookOfStick(const UiRect& stickScreenRect, Vec2 direction) {
  StickLook look;
  look.baseRadius = stickScreenRect.width * 0.5f;
  look.knobRadius = look.baseRadius * kKnobShare;
  look.baseCentre = {stickScreenRect.x + stickScreenRect.width * 0.5f, stickScreenRect.y + stickScreenRect.height * 0.5f};
  look.knobCentre = look.baseCentre + direction * look.baseRadius;
  look.pushed = direction != Vec2(0.0f);
  return look;
}

}  // namespace larkspin
