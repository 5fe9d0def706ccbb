#pragma once
// The same trigger job done by Bullet, as the yardstick for the engine's trigger world: find
// which of the laid-out boxes and spheres overlap after each physics step. Both move the same
// scene nodes and take the moved volumes' world placement from them, as a game feeding Bullet
// from its scene would: like the engine's trigger world, each finds the volumes that moved by
// their nodes' placement versions.
//
// BulletDbvtTriggers is Bullet's dynamic-tree broad phase alone, with its candidate pairs checked
// by the engine's exact overlap test: the two differ only in how they find candidates.
// BulletWorldTriggers is a whole btCollisionWorld with Bullet's own shapes and narrow phase,
// which builds contact manifolds where the engine only answers yes or no.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "floor_nodes.h"
#include "trigger_layout.h"

namespace larkspin::bench {

// The world shape of a laid-out volume where its node now is.
PlacedShape PlaceOnNode(const LaidOutVolume& volume, const SceneNode& node);

class BulletDbvtTriggers {
 public:
  explicit BulletDbvtTriggers(const std::vector<LaidOutVolume>& layout);
  ~BulletDbvtTriggers();
  BulletDbvtTriggers(const BulletDbvtTriggers&) = delete;
  BulletDbvtTriggers& operator=(const BulletDbvtTriggers&) = delete;

  void Step(std::int64_t step);
  std::size_t PairCount() const { return touching_.size(); }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  const std::vector<LaidOutVolume>& layout_;
  FloorNodes floor_;
  std::vector<PlacedShape> placed_;
  std::vector<std::uint32_t> placedAt_;  // by volume, its node's placement version when placed
  std::vector<std::uint64_t> touching_;
};

class BulletWorldTriggers {
 public:
  explicit BulletWorldTriggers(const std::vector<LaidOutVolume>& layout);
  ~BulletWorldTriggers();
  BulletWorldTriggers(const BulletWorldTriggers&) = delete;
  BulletWorldTriggers& operator=(const BulletWorldTriggers&) = delete;

  void Step(std::int64_t step);
  std::size_t PairCount() const { return touching_; }

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  const std::vector<LaidOutVolume>& layout_;
  FloorNodes floor_;
  std::vector<std::uint32_t> placedAt_;
  std::size_t touching_ = 0;
};

}  // namespace larkspin::bench
