#pragma once
// The character controller: a kinematic upright capsule that moves on request and is kept out of
// the scene's solid boxes and above the floor.
//
// The capsule is `height` tall with `radius`, around `center` in its object's local space (the
// default puts the feet at the object's origin). A move sets the height first, then walks the
// horizontal part in short steps; after each step the capsule's circle is pushed out of every
// box footprint whose height range it shares, so a walk into a face stops there and the part
// along the face is kept (it slides). The floor is the plane y = 0: the capsule is grounded when
// its feet end a move at or below it, and is then set on it. While the component is disabled,
// moves are ignored.
//
// It moves characters only; the game's item movers (the stone feeder, the conveyor ride) are
// components of their own and share nothing with it.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class SolidBoxSet;
struct BoxFootprint;

class CharacterMover : public Component {
 public:
  // Set by the scene file.
  float radius = 0.5f;
  float height = 2.0f;
  Vec3 center{0.0f, 1.0f, 0.0f};

  static void Describe(FieldTable<CharacterMover>& table);

  void OnCreate() override;
  // A switched-off controller is not moving.
  void OnDisable() override { velocity_ = Vec3(0.0f); }

  void Move(Vec3 motion);
  bool IsGrounded() const { return grounded_; }
  // The last move's actual displacement over the frame time; zero in a frozen frame.
  Vec3 Velocity() const { return velocity_; }

 private:
  float FeetOffset() const { return center.y - height * 0.5f; }
  void PushOutOfBoxes(Vec3& position) const;
  static bool PushOutOf(const BoxFootprint& box, float radius, Vec2& circle);

  SolidBoxSet* boxes_ = nullptr;
  bool grounded_ = false;
  Vec3 velocity_{0.0f};
};

}  // namespace larkspin
