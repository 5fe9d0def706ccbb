#pragma once
// The on-screen stick as the game reads it: two axes in [-1, 1] that together never leave the
// unit disc. The front end, an input script or the autoplay bot pushes it; the game only reads.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class OnScreenJoystick : public Component {
 public:
  static void Describe(FieldTable<OnScreenJoystick>& table);

  // A hidden stick lets go: nobody can be touching it.
  void OnDisable() override { Release(); }

  float Horizontal() const { return direction_.x; }
  float Vertical() const { return direction_.y; }
  Vec2 Direction() const { return direction_; }

  // A push beyond the rim counts as the rim in the same direction.
  void SetInput(float x, float y);
  void Release() { direction_ = Vec2(0.0f); }

 private:
  Vec2 direction_{0.0f};
};

}  // namespace larkspin
