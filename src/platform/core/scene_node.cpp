/*
 * Keeps each node's placement relative to its parent and derives the world placement on demand.
 * Setters store local values and mark the subtree dirty; world getters refresh the ancestors
 * first, then cache the result. World setters convert into the parent's space and go through the
 * local setters. Reparenting can recompute the local values so that the node stays where it was in
 * the world.
 */
#include "platform/core/scene_node.h"

#include <algorithm>
#include <cassert>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace larkspin {

namespace {

Vec3 SafeDivide(Vec3 a, Vec3 b) {
  // A divisor of almost zero gives 0 instead of infinity, so a flattened axis yields finite
  // results.
  auto divide = [](float x, float y) { return std::abs(y) < 1e-12f ? 0.0f : x / y; };
  return {divide(a.x, b.x), divide(a.y, b.y), divide(a.z, b.z)};
}

}  // namespace

void SceneNode::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkDirty();
}

void SceneNode::SetLocalRotation(Quat rotation) {
  localRotation_ = glm::normalize(rotation);
  MarkDirty();
}

void SceneNode::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkDirty();
}

void SceneNode::MarkDirty() {
  // A dirty node's descendants are already dirty, because Refresh cleans parents before children,
  // so the walk can stop here. Two moves with no world read between them therefore raise the
  // version once.
  if (dirty_) return;
  dirty_ = true;
  ++placementVersion_;
  for (SceneNode* child : children_) child->MarkDirty();
}

void SceneNode::Refresh() const {
  if (!dirty_) return;
  // Translation * rotation * scale, written out: the three matrix products cost more than the
  // rest of the refresh.
  const glm::mat3 rotation = glm::mat3_cast(localRotation_);
  const Mat4 local(Vec4(rotation[0] * localScale_.x, 0.0f), Vec4(rotation[1] * localScale_.y, 0.0f),
                   Vec4(rotation[2] * localScale_.z, 0.0f), Vec4(localPosition_, 1.0f));
  if (parent_) {
    parent_->Refresh();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    // Multiplied axis by axis, without regard to rotations between the levels.
    worldScale_ = parent_->worldScale_ * localScale_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
    worldScale_ = localScale_;
  }
  dirty_ = false;
}

const Mat4& SceneNode::LocalToWorld() const {
  Refresh();
  return localToWorld_;
}

Mat4 SceneNode::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 SceneNode::Position() const {
  Refresh();
  return Vec3(localToWorld_[3]);
}

Quat SceneNode::Rotation() const {
  Refresh();
  return worldRotation_;
}

Vec3 SceneNode::LossyScale() const {
  Refresh();
  return worldScale_;
}

void SceneNode::SetPosition(Vec3 worldPosition) {
  // The parent's space is the one localPosition_ is measured in, so this node's own rotation and
  // scale play no part.
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition);
}

void SceneNode::SetRotation(Quat worldRotation) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * worldRotation : worldRotation);
}

void SceneNode::SetPositionAndRotation(Vec3 worldPosition, Quat worldRotation) {
  SetPosition(worldPosition);
  SetRotation(worldRotation);
}

Vec3 SceneNode::TransformPoint(Vec3 localPoint) const {
  return Vec3(LocalToWorld() * glm::vec4(localPoint, 1.0f));
}

Vec3 SceneNode::InverseTransformPoint(Vec3 worldPoint) const {
  // Undo each level's translation, rotation and scale from the top down: exact even under a
  // stretched ancestor with rotated descendants (where the world rotation and lossy scale are
  // not), free of the precision loss of a full matrix inverse, and finite at zero scale.
  const Vec3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  // With no rotation, a local position of 1 and a scale of 2, 5 in the parent's space becomes (5 -
  // 1) / 2 = 2.
  return SafeDivide(glm::inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 SceneNode::TransformDirection(Vec3 localDirection) const { return Rotation() * localDirection; }

Vec3 SceneNode::InverseTransformDirection(Vec3 worldDirection) const {
  return glm::inverse(Rotation()) * worldDirection;
}

void SceneNode::LookAt(Vec3 worldPoint, Vec3 up) {
  const Vec3 direction = worldPoint - Position();
  // A point at the node itself gives no direction to face, so the rotation stays.
  if (glm::length(direction) < 1e-6f) return;
  SetRotation(LookRotation(direction, up));
}

SceneNode* SceneNode::Parent() const {
  if (parent_ == nullptr || parent_->parent_ == nullptr) return nullptr;  // hidden root
  return parent_;
}

int SceneNode::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void SceneNode::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const int count = static_cast<int>(siblings.size());
  const int target = std::clamp(index, 0, count - 1);
  const int current = SiblingIndex();
  if (target == current) return;
  SceneNode* self = siblings[static_cast<std::size_t>(current)];
  siblings.erase(siblings.begin() + current);
  // The index counts in the finished list: moving A to 2 in A B C D leaves B C D after the erase,
  // then gives B C A D.
  siblings.insert(siblings.begin() + target, self);
}

bool SceneNode::IsChildOf(const SceneNode& ancestor) const {
  // Starts at the parent, so a node is not a child of itself.
  for (const SceneNode* n = parent_; n; n = n->parent_)
    if (n == &ancestor) return true;
  return false;
}

void SceneNode::AttachTo(SceneNode& parent) {
  parent_ = &parent;
  parent.children_.push_back(this);
  // Force the walk: this node may be clean while its new parent's placement differs.
  dirty_ = false;
  MarkDirty();
}

void SceneNode::Detach() {
  if (!parent_) return;
  // From the back: items leave a stack from the top, which is its last child.
  auto& siblings = parent_->children_;
  // The base of a reverse iterator lies one past the element it refers to, hence the step back.
  siblings.erase(std::find(siblings.rbegin(), siblings.rend(), this).base() - 1);
  parent_ = nullptr;
}

void SceneNode::SetParent(SceneNode* parent, bool keepWorldPlacement) {
  // Null means the top level, whose nodes hang under the scene's root node.
  SceneNode& destination = parent ? *parent : object_.GetScene().RootNode();
  assert(&destination != this && !destination.IsChildOf(*this) && "a node cannot be its own ancestor");
  // Read before detaching, while the world placement still follows from the old parent; without
  // keepWorldPlacement the local values stay and the node may move in the world.
  const Vec3 worldPosition = Position();
  const Quat worldRotation = Rotation();
  const Vec3 worldScale = LossyScale();
  Detach();
  AttachTo(destination);
  if (keepWorldPlacement) {
    localPosition_ = destination.InverseTransformPoint(worldPosition);
    localRotation_ = glm::normalize(glm::inverse(destination.Rotation()) * worldRotation);
    // A world scale of 6 under a destination scale of 2 becomes a local 3.
    localScale_ = SafeDivide(worldScale, destination.LossyScale());
    MarkDirty();
  }
  // Called last, once the hierarchy and the local placement are both settled.
  object_.OnParentChanged();
}

}  // namespace larkspin
