/*
 * Fits the UI to the window with one uniform scale: the node takes the scale and the root UiNode
 * takes the screen's size divided by it, so that the two together span the window again.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene_files/component_registry.h"
#include "platform/core/scene_object.h"
#include "platform/ui/ui_node.h"

namespace larkspin {

void Canvas::Describe(FieldTable<Canvas>& table) {
  table.Field("referenceResolution", &Canvas::referenceResolution).Field("keepVisible", &Canvas::keepVisible);
}

void Canvas::OnCreate() {
  screen_ = referenceResolution;
  Layout();
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  const float across = screen_.x / referenceResolution.x;
  const float up = screen_.y / referenceResolution.y;
  const Vec2 keep = keepVisible.x > 0.0f && keepVisible.y > 0.0f ? keepVisible : referenceResolution;
  // With the default fields and a 1080 x 960 screen the mean is sqrt(1 * 0.5) = 0.707, but `kept`
  // = min(1, 0.5) = 0.5 wins, and the root becomes 2160 x 1920 units.
  const float kept = std::min(screen_.x / keep.x, screen_.y / keep.y);
  return std::min(std::sqrt(across * up), kept);
}

void Canvas::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  Layout();
}

void Canvas::Layout() {
  UiNode* root = Object().GetComponent<UiNode>();
  if (!root) root = &Object().AddComponent<UiNode>();
  const float scale = ScaleFactor();
  // Must be set before ApplyLayout, which would otherwise place the root inside a parent UiNode
  // and overwrite the position given below.
  root->isCanvasRoot_ = true;
  root->anchorMin_ = root->anchorMax_ = Vec2(0.5f);
  root->pivot_ = Vec2(0.5f);
  root->sizeDelta_ = scale > 0.0f ? screen_ / scale : referenceResolution;
  Node().SetLocalPosition({screen_.x * 0.5f, screen_.y * 0.5f, 0.0f});
  Node().SetLocalScale(Vec3(scale));
  root->ApplyLayout();
}

}  // namespace larkspin
