#include "platform/triggers/character_mover.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene.h"
#include "platform/triggers/solid_box.h"
#include "platform/triggers/solid_box_set.h"

namespace larkspin {

namespace {

// A step may not be longer than half the radius, so that a fast move cannot pass through a
// thin box; a very long move is cut into at most this many steps.
constexpr int kMaxSteps = 32;
// Pushing out of one box can push into another; a corner between two needs a second look.
constexpr int kResolvePasses = 3;

}  // namespace

void CharacterMover::Describe(FieldTable<CharacterMover>& table) {
  table.Field("radius", &CharacterMover::radius)
      .Field("height", &CharacterMover::height)
      .Field("center", &CharacterMover::center);
}

void CharacterMover::OnCreate() { boxes_ = &GetScene().System<SolidBoxSet>(); }

void CharacterMover::Move(Vec3 motion) {
  if (!IsLive() || !boxes_) return;
  SceneNode& node = Node();
  const Vec3 start = node.Position();
  Vec3 position = start;

  position.y += motion.y;
  const float feet = position.y + FeetOffset();
  grounded_ = feet <= 0.0f;
  if (grounded_) position.y -= feet;

  const Vec2 flat{motion.x, motion.z};
  const float reach = glm::length(flat);
  const float stepLength = std::max(radius * 0.5f, 1e-3f);
  const int steps = std::clamp(static_cast<int>(std::ceil(reach / stepLength)), 1, kMaxSteps);
  const Vec2 step = flat / static_cast<float>(steps);
  for (int i = 0; i < steps; ++i) {
    position.x += step.x;
    position.z += step.y;
    PushOutOfBoxes(position);
  }

  node.SetPosition(position);
  const float frameTime = GetScene().DeltaTime();
  velocity_ = frameTime > 0.0f ? (position - start) / frameTime : Vec3(0.0f);
}

void CharacterMover::PushOutOfBoxes(Vec3& position) const {
  const float feet = position.y + FeetOffset();
  const float head = feet + height;
  Vec2 circle{position.x, position.z};
  for (int pass = 0; pass < kResolvePasses; ++pass) {
    bool pushed = false;
    for (const SolidBox* box : boxes_->Boxes()) {
      const BoxFootprint footprint = box->Footprint();
      if (footprint.top <= feet || footprint.bottom >= head) continue;
      pushed |= PushOutOf(footprint, radius, circle);
    }
    if (!pushed) break;
  }
  position.x = circle.x;
  position.z = circle.y;
}

// Moves `circle` out of the rectangle along the shortest way; answers whether it had to.
bool CharacterMover::PushOutOf(const BoxFootprint& box, float radius, Vec2& circle) {
  const Vec2 offset = circle - box.center;
  const Vec2 local{glm::dot(offset, box.axisX), glm::dot(offset, box.axisZ)};
  const Vec2 closest = glm::clamp(local, -box.halfExtents, box.halfExtents);
  const Vec2 outside = local - closest;
  const float distance = glm::length(outside);
  if (distance >= radius) return false;

  Vec2 push;
  if (distance > 1e-6f) {
    push = outside / distance * (radius - distance);
  } else {
    // The centre is inside: leave through the nearer pair of faces.
    const Vec2 depth = box.halfExtents - glm::abs(local) + Vec2(radius);
    const float signX = local.x < 0.0f ? -1.0f : 1.0f;
    const float signZ = local.y < 0.0f ? -1.0f : 1.0f;
    push = depth.x < depth.y ? Vec2(signX * depth.x, 0.0f) : Vec2(0.0f, signZ * depth.y);
  }
  circle += push.x * box.axisX + push.y * box.axisZ;
  return true;
}

}  // namespace larkspin
