/*
 * Runs the sliding floor through two Bullet detectors that share one pattern. The constructor
 * gives volume i its Bullet counterpart at index i and notes its node's placement version; Step
 * slides the floor, refreshes the volumes whose version changed, lets Bullet detect, and rebuilds
 * the result from nothing. One detector keeps a key for each touching pair, the other a bare
 * count. Both hold the layout by reference, so the caller's vector must outlive them and keep its
 * size.
 */
#include "bullet_triggers.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

namespace larkspin::bench {

namespace {

btVector3 ToBullet(Vec3 v) { return {v.x, v.y, v.z}; }

// The client pointer carries a volume's index, not an address, and is not dereferenced here.
// Volume 0 is therefore a null pointer and still a valid id.
std::uint32_t IdOf(const btBroadphaseProxy* proxy) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(proxy->m_clientObject));
}

// The smaller id goes in the high half, so a pair has one key whichever proxy comes first: (5, 2)
// and (2, 5) both give 2 * 2^32 + 5.
std::uint64_t KeyOf(std::uint32_t a, std::uint32_t b) {
  return static_cast<std::uint64_t>(std::min(a, b)) << 32 | std::max(a, b);
}

int ProxyTypeOf(TriggerShape shape) {
  return shape == TriggerShape::Box ? BOX_SHAPE_PROXYTYPE : SPHERE_SHAPE_PROXYTYPE;
}

}  // namespace

PlacedShape PlaceOnNode(const LaidOutVolume& volume, const SceneNode& node) {
  PlacedShape placed;
  placed.kind = volume.shape;
  placed.center = node.Position();
  placed.axes = glm::mat3_cast(node.Rotation());
  placed.halfExtents = volume.size * 0.5f;
  placed.radius = volume.radius;
  return placed;
}

// The dispatcher takes the configuration's address, so the configuration is declared first: built
// before it and destroyed after it.
struct BulletDbvtTriggers::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  std::vector<btBroadphaseProxy*> proxies;
};

BulletDbvtTriggers::BulletDbvtTriggers(const std::vector<LaidOutVolume>& layout)
    : parts_(std::make_unique<Parts>()), layout_(layout), floor_(layout) {
  for (std::size_t i = 0; i < layout.size(); ++i) {
    placed_.push_back(PlaceOnNode(layout[i], floor_.Node(i)));
    placedAt_.push_back(floor_.Node(i).PlacementVersion());
    const Vec3 half = AlignedHalfExtents(placed_.back());
    parts_->proxies.push_back(parts_->broadphase.createProxy(
        ToBullet(placed_.back().center - half), ToBullet(placed_.back().center + half),
        ProxyTypeOf(layout[i].shape), reinterpret_cast<void*>(i),
        btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter, &parts_->dispatcher));
  }
}

BulletDbvtTriggers::~BulletDbvtTriggers() {
  // Runs while parts_ is still alive, since members are destroyed after this body; giving a proxy
  // back needs both the broadphase and the dispatcher.
  for (btBroadphaseProxy* proxy : parts_->proxies) parts_->broadphase.destroyProxy(proxy, &parts_->dispatcher);
}

void BulletDbvtTriggers::Step(std::int64_t step) {
  floor_.Slide(step);
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    const SceneNode& node = floor_.Node(i);
    if (node.PlacementVersion() == placedAt_[i]) continue;
    PlacedShape& placed = placed_[i];
    placed = PlaceOnNode(layout_[i], node);
    placedAt_[i] = node.PlacementVersion();
    const Vec3 half = AlignedHalfExtents(placed);
    parts_->broadphase.setAabb(parts_->proxies[i], ToBullet(placed.center - half),
                               ToBullet(placed.center + half), &parts_->dispatcher);
  }
  // Has to follow the setAabb calls, so that the pairs come from this step's bounds.
  parts_->broadphase.calculateOverlappingPairs(&parts_->dispatcher);

  // The tree's pair cache is kept loosely: it may still hold pairs whose bounds have parted.
  touching_.clear();
  const btBroadphasePairArray& candidates =
      parts_->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < candidates.size(); ++i) {
    const btBroadphaseProxy* a = candidates[i].m_pProxy0;
    const btBroadphaseProxy* b = candidates[i].m_pProxy1;
    // Drops parted pairs before the exact test, which settles the rest: spheres of radius 1
    // centred at (0, 0, 0) and (1.5, 1.5, 0) have overlapping bounds, yet lie about 2.12 apart and
    // do not touch.
    if (!TestAabbAgainstAabb2(a->m_aabbMin, a->m_aabbMax, b->m_aabbMin, b->m_aabbMax)) continue;
    if (!Overlap(placed_[IdOf(a)], placed_[IdOf(b)])) continue;
    touching_.push_back(KeyOf(IdOf(a), IdOf(b)));
  }
}

// Members are destroyed from the last up: the world, then the objects, then the shapes those
// objects point at.
struct BulletWorldTriggers::Parts {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  // Last, so that it lets go of the objects before they go.
  btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

BulletWorldTriggers::BulletWorldTriggers(const std::vector<LaidOutVolume>& layout)
    : parts_(std::make_unique<Parts>()), layout_(layout), floor_(layout) {
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const LaidOutVolume& volume = layout[i];
    const PlacedShape placed = PlaceOnNode(volume, floor_.Node(i));
    if (volume.shape == TriggerShape::Box)
      parts_->shapes.push_back(std::make_unique<btBoxShape>(ToBullet(placed.halfExtents)));
    else
      parts_->shapes.push_back(std::make_unique<btSphereShape>(placed.radius));
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(parts_->shapes.back().get());
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    const glm::mat3& axes = placed.axes;
    // glm indexes by column and btMatrix3x3 takes its values row by row, so each row gathers one
    // coordinate from all three axes. Passing the axes straight through would transpose the matrix
    // and turn the volume the opposite way.
    const btMatrix3x3 basis(axes[0].x, axes[1].x, axes[2].x, axes[0].y, axes[1].y, axes[2].y,
                            axes[0].z, axes[1].z, axes[2].z);
    object->setWorldTransform(btTransform(basis, ToBullet(placed.center)));
    parts_->world.addCollisionObject(object.get());
    placedAt_.push_back(floor_.Node(i).PlacementVersion());
    parts_->objects.push_back(std::move(object));
  }
}

// Defaulted here, where Parts is complete, because unique_ptr needs the full type to delete it.
BulletWorldTriggers::~BulletWorldTriggers() = default;

void BulletWorldTriggers::Step(std::int64_t step) {
  floor_.Slide(step);
  for (std::size_t i = 0; i < layout_.size(); ++i) {
    const SceneNode& node = floor_.Node(i);
    if (node.PlacementVersion() == placedAt_[i]) continue;
    const Quat rotation = node.Rotation();
    // A reference into the object, so both setters change it in place before the detection below
    // reads it.
    btTransform& transform = parts_->objects[i]->getWorldTransform();
    transform.setOrigin(ToBullet(node.Position()));
    transform.setRotation(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w));
    placedAt_[i] = node.PlacementVersion();
  }
  parts_->world.performDiscreteCollisionDetection();

  // A manifold keeps points a little apart as well; touching means one at or below zero.
  touching_ = 0;
  for (int i = 0; i < parts_->dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *parts_->dispatcher.getManifoldByIndexInternal(i);
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      // One such point settles the manifold: four points at -0.01 add 1 to the count, not 4, and
      // points all at 0.01 add nothing.
      if (manifold.getContactPoint(p).getDistance() <= 0.0f) {
        ++touching_;
        break;
      }
    }
  }
}

}  // namespace larkspin::bench
