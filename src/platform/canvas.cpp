/*
 * Fits a fixed-size UI layout to the screen with one uniform scale, recomputed on creation and at
 * each change of screen size.
 */
#include "platform/canvas.h"

#include <algorithm>

#include "platform/component_registry.h"
#include "platform/scene_object.h"
#include "platform/ui_node.h"

namespace larkspin {

void Canvas::Describe(FieldTable<Canvas>& table) { table.Field("referenceResolution", &Canvas::referenceResolution); }

void Canvas::OnCreate() {
  screen_ = referenceResolution;
  Layout();
}

float Canvas::ScaleFactor() const {
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  return std::min(screen_.x / referenceResolution.x, screen_.y / referenceResolution.y);
}

void Canvas::SetScreenSize(Vec2 pixels) {
  screen_ = pixels;
  Layout();
}

void Canvas::Layout() {
  UiNode* root = Object().GetComponent<UiNode>();
  if (!root) root = &Object().AddComponent<UiNode>();
  const float scale = ScaleFactor();
  root->isCanvasRoot_ = true;
  root->anchorMin_ = root->anchorMax_ = Vec2(0.5f);
  root->pivot_ = Vec2(0.5f);
  // The root is sized in canvas units and covers the whole screen: 540 x 1200 gives ratios 0.5 and
  // 0.625, so scale 0.5 and a root of 1080 x 2400. A zero scale would divide by zero.
  root->sizeDelta_ = scale > 0.0f ? screen_ / scale : referenceResolution;
  Node().SetLocalPosition({screen_.x * 0.5f, screen_.y * 0.5f, 0.0f});
  Node().SetLocalScale(Vec3(scale));
  root->ApplyLayout();
}

}  // namespace larkspin
