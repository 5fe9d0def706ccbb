#pragma once
// The placement of a scene object: local position, rotation and scale relative to its parent,
// the world transform derived from them, the parent and the ordered list of children.
//
// World transforms are cached. Changing a node's local placement or parent marks it and every
// descendant dirty; a dirty node recomputes from its parent on the next read. The invariant that
// makes the early stop in MarkDirty safe: a dirty node's descendants are all dirty too.
//
// The child order is meaningful (a stack's items are its children, bottom first): appending puts a
// child last, detaching closes the gap.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace larkspin {

class SceneObject;

class SceneNode {
 public:
  explicit SceneNode(SceneObject& owner) : object_(owner) {}
  SceneNode(const SceneNode&) = delete;
  SceneNode& operator=(const SceneNode&) = delete;

  SceneObject& Object() const { return object_; }

  Vec3 LocalPosition() const { return localPosition_; }
  Quat LocalRotation() const { return localRotation_; }
  Vec3 LocalScale() const { return localScale_; }
  Vec3 LocalEulerAngles() const { return QuatToEuler(localRotation_); }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }
  void SetLocalScale(Vec3 scale);

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 EulerAngles() const { return QuatToEuler(Rotation()); }
  // Product of the local scales up the chain; exact only without rotated non-uniform parents.
  Vec3 LossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetRotation(Quat worldRotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  void SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation);

  // Moves on whenever the world placement changes after having been read: equal values, each
  // taken after reading the placement, mean the placement stayed the same in between.
  std::uint32_t PlacementVersion() const { return placementVersion_; }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  Vec3 TransformPoint(Vec3 localPoint) const;
  Vec3 InverseTransformPoint(Vec3 worldPoint) const;
  Vec3 TransformDirection(Vec3 localDirection) const;
  Vec3 InverseTransformDirection(Vec3 worldDirection) const;
  Vec3 Forward() const { return Rotation() * kForward; }
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  void LookAt(Vec3 worldPoint, Vec3 up = kUp);
  void Translate(Vec3 worldOffset) { SetPosition(Position() + worldOffset); }

  // The parent, or none for a top-level object of the scene.
  SceneNode* Parent() const;
  int ChildCount() const { return static_cast<int>(children_.size()); }
  SceneNode& Child(int index) const { return *children_[static_cast<std::size_t>(index)]; }
  const std::vector<SceneNode*>& Children() const { return children_; }
  // Room for `count` children, so that attaching up to that many allocates nothing.
  void ReserveChildren(int count) { children_.reserve(static_cast<std::size_t>(std::max(count, 0))); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const SceneNode& ancestor) const;

  // Re-parents this node as the last child of `parent` (none: the scene's top level), keeping
  // its world placement or its local one.
  void SetParent(SceneNode* parent, bool keepWorldPlacement = true);

 private:
  friend class SceneObject;
  friend class Scene;

  void MarkDirty();
  void Refresh() const;
  void AttachTo(SceneNode& parent);
  void Detach();

  SceneObject& object_;
  SceneNode* parent_ = nullptr;  // the scene's hidden root for top-level objects
  std::vector<SceneNode*> children_;

  Vec3 localPosition_{0.0f};
  Quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 localScale_{1.0f};

  mutable bool dirty_ = true;
  std::uint32_t placementVersion_ = 0;
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  mutable Vec3 worldScale_{1.0f};
};

}  // namespace larkspin
