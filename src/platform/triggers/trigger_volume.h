#pragma once
// A physics volume that reports other volumes entering and leaving it.
//
// The shape is a box (`size`, full edge lengths) or a sphere (`radius`), around `center` in the
// object's local space, and follows the object's world position, rotation and scale: a box's
// edges are scaled by the object's lossy scale, a sphere's radius by its largest component. While
// the component is live (enabled, object active in the scene) the scene's trigger world finds its
// overlaps every physics step and sends OnTriggerEnter and OnTriggerLeave to the components of
// both objects. Switching it off drops its pairs without a leave event; switching it on again
// reports what it then overlaps as new entries.

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/triggers/trigger_shape.h"

namespace larkspin {

template <class T>
class FieldTable;

class TriggerVolume : public Component {
 public:
  // Set by the scene file.
  TriggerShape shape = TriggerShape::Box;
  Vec3 center{0.0f};
  Vec3 size{1.0f};
  float radius = 0.5f;

  static void Describe(FieldTable<TriggerVolume>& table);
  ~TriggerVolume() override;
  void OnCreate() override;
  void OnDisable() override;

  // The shape where the object now is in the world.
  PlacedShape PlacedInWorld() const;

  // Incremented each time the volume stops being live, so that pairs found before are dropped.
  std::uint32_t Generation() const { return generation_; }
  // Handed out by the trigger world in registration order (at creation); never reused.
  std::uint32_t Id() const { return id_; }

 private:
  friend class TriggerWorld;
  std::uint32_t id_ = UINT32_MAX;
  std::uint32_t generation_ = 0;
};

}  // namespace larkspin
