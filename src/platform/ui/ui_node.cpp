/*
 * Lays out UI rectangles from the top down. A size is never stored: it is worked out on demand by
 * climbing the parent UiNodes. A position is stored in the scene node by ApplyLayout, which then
 * descends through the children. Each setter re-runs it, so that the positions below follow the
 * changed rectangle.
 */
#include "platform/ui/ui_node.h"

#include <algorithm>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"

namespace larkspin {

void UiNode::Describe(FieldTable<UiNode>& table) {
  table.Field("anchorMin", &UiNode::anchorMin_)
      .Field("anchorMax", &UiNode::anchorMax_)
      .Field("anchoredPosition", &UiNode::anchoredPosition_)
      .Field("sizeDelta", &UiNode::sizeDelta_)
      .Field("pivot", &UiNode::pivot_);
}

const UiNode* UiNode::ParentUi() const {
  const SceneObject* parent = Object().Parent();
  return parent ? parent->GetComponent<UiNode>() : nullptr;
}

Vec2 UiNode::Size() const {
  const UiNode* parent = ParentUi();
  const Vec2 parentSize = parent ? parent->Size() : Vec2(0.0f);
  // Without a parent UiNode the size is `sizeDelta_` alone. In a parent 200 wide, anchors 0 and 1
  // with a delta of -20 give 180.
  return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
}

UiRect UiNode::Rect() const {
  const Vec2 size = Size();
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

UiRect UiNode::ScreenRect() const {
  const UiRect local = Rect();
  const Vec3 a = Node().TransformPoint({local.x, local.y, 0.0f});
  const Vec3 b = Node().TransformPoint({local.x + local.width, local.y + local.height, 0.0f});
  // Taking min and abs keeps the corner lowest and the size positive when a negative scale swaps
  // the two points.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool UiNode::Contains(Vec2 screenPoint) const {
  const UiRect r = ScreenRect();
  return screenPoint.x >= r.x && screenPoint.x <= r.x + r.width && screenPoint.y >= r.y &&
         screenPoint.y <= r.y + r.height;
}

void UiNode::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  ApplyLayout();
}

void UiNode::SetSizeDelta(Vec2 size) {
  sizeDelta_ = size;
  ApplyLayout();
}

void UiNode::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  ApplyLayout();
}

void UiNode::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  ApplyLayout();
}

void UiNode::ApplyLayout() {
  if (!isCanvasRoot_) {
    if (const UiNode* parent = ParentUi()) {
      const UiRect parentRect = parent->Rect();
      const Vec2 parentSize{parentRect.width, parentRect.height};
      // In a parent 200 wide with a centred pivot, x starts at -100; anchors 0 and 1 with pivot
      // 0.25 put the reference at -100 + 0.25 * 200 = -50.
      const Vec2 reference = Vec2(parentRect.x, parentRect.y) + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parentSize;
      const Vec2 local = reference + anchoredPosition_;
      Node().SetLocalPosition({local.x, local.y, Node().LocalPosition().z});
    }
  }
  // A child without a UiNode ends the descent on its branch, just as ParentUi looks no further
  // than the direct parent.
  for (SceneNode* child : Node().Children())
    if (auto* ui = child->Object().GetComponent<UiNode>()) ui->ApplyLayout();
}

}  // namespace larkspin
