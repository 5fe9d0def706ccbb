/*
 * Lists an upright box in the scene's SolidBoxSet from enable to disable or destruction, and works
 * out its floor rectangle and height range afresh from the node at each request.
 */
#include "platform/triggers/solid_box.h"


#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/solid_box_set.h"

namespace larkspin {

namespace {

// A vertical direction has no length on the floor to divide by, so the fallback axis is returned
// instead.
Vec2 FloorDirection(Vec3 direction, Vec2 fallback) {
  const Vec2 flat{direction.x, direction.z};
  const float length = glm::length(flat);
  return length > 1e-6f ? flat / length : fallback;
}

}  // namespace

SolidBox::~SolidBox() {
  if (registered_) GetScene().System<SolidBoxSet>().Remove(*this);
}

void SolidBox::Describe(FieldTable<SolidBox>& table) {
  table.Field("size", &SolidBox::size).Field("center", &SolidBox::center);
}

void SolidBox::OnEnable() {
  GetScene().System<SolidBoxSet>().Add(*this);
  registered_ = true;
}

void SolidBox::OnDisable() {
  GetScene().System<SolidBoxSet>().Remove(*this);
  registered_ = false;
}

BoxFootprint SolidBox::Footprint() const {
  const SceneNode& node = Node();
  const Vec3 middle = node.TransformPoint(center);
  // The absolute value keeps a mirrored scale from giving negative extents: size 2 at scale -3
  // gives a half extent of 3.
  const Vec3 half = glm::abs(size * node.LossyScale()) * 0.5f;
  BoxFootprint footprint;
  footprint.center = {middle.x, middle.z};
  footprint.axisX = FloorDirection(node.Right(), {1.0f, 0.0f});
  footprint.axisZ = FloorDirection(node.Forward(), {0.0f, 1.0f});
  footprint.halfExtents = {half.x, half.z};
  footprint.bottom = middle.y - half.y;
  footprint.top = middle.y + half.y;
  return footprint;
}

}  // namespace larkspin
