/*
 * Registers a volume with the scene's trigger world at creation, withdraws it at destruction, and
 * turns its local fields into the world-space shape that the overlap test reads.
 */
#include "platform/triggers/trigger_volume.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"

namespace larkspin {

template <>
struct EnumNames<TriggerShape> {
  static constexpr std::string_view kTypeName = "TriggerShape";
  static std::span<const EnumEntry<TriggerShape>> Entries() {
    static constexpr EnumEntry<TriggerShape> entries[] = {{"Box", TriggerShape::Box},
                                                          {"Sphere", TriggerShape::Sphere}};
    return entries;
  }
};

void TriggerVolume::Describe(FieldTable<TriggerVolume>& table) {
  table.Field("shape", &TriggerVolume::shape)
      .Field("center", &TriggerVolume::center)
      .Field("size", &TriggerVolume::size)
      .Field("radius", &TriggerVolume::radius);
}

TriggerVolume::~TriggerVolume() {
  // The id is still UINT32_MAX if OnCreate never ran, and then there is nothing to unregister.
  if (id_ != UINT32_MAX) GetScene().Triggers().Unregister(*this);
}

void TriggerVolume::OnCreate() { GetScene().Triggers().Register(*this); }

void TriggerVolume::OnDisable() {
  // Raised before the call because OnVolumeDisabled copies the new value, which pairs found later
  // must match to be delivered.
  ++generation_;
  GetScene().Triggers().OnVolumeDisabled(*this);
}

PlacedShape TriggerVolume::PlacedInWorld() const {
  const SceneNode& node = Node();
  const Vec3 scale = glm::abs(node.LossyScale());
  PlacedShape placed;
  placed.kind = shape;
  placed.center = node.TransformPoint(center);
  if (shape == TriggerShape::Box) {
    placed.axes = glm::mat3_cast(node.Rotation());
    placed.halfExtents = size * scale * 0.5f;
  } else {
    // Uneven scale still gives a sphere: radius 0.5 at scale (1, 3, 2) becomes 1.5.
    placed.radius = radius * std::max({scale.x, scale.y, scale.z});
  }
  return placed;
}

}  // namespace larkspin
