#pragma once
// What a press on the screen lands on in a scene's UI. Buttons and images catch the pointer;
// texts and bare layout rectangles do not. Of the elements under the pointer the topmost one
// (the last drawn: later siblings and children over earlier ones) takes it, unless a live panel
// group above it lets input pass through, in which case the press goes on to what lies behind.
// A panel group that is not interactable still catches presses; its buttons just do not fire.

#include "platform/core/math.h"

namespace larkspin {

class Button;
class Scene;

struct PointerTarget {
  // The button the press landed on; none for an image or for nothing.
  Button* button = nullptr;
  // Some element took the press, so it does not steer the stick.
  bool caught = false;
};

// `point` in drawable pixels, origin bottom left, with the scene's canvases laid out for them.
PointerTarget FindPointerTarget(Scene& scene, Vec2 point);

}  // namespace larkspin
