#pragma once
// A rectangle of the screen-space UI, laid out in its parent's rectangle.
//
// The UI lives on a Canvas whose node maps canvas units to screen pixels, so a UI node's world
// position is its pivot's position on screen in pixels (origin bottom left). The rectangle's
// corners follow the anchors (fractions of the parent rectangle); `anchoredPosition` moves the
// pivot from the anchors' reference point, and `sizeDelta` adds to the size the anchors span.
// Changing any of them through the setters lays the node out again at once.

#include "platform/ui/anchored_element.h"
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

struct UiRect {
  float x = 0.0f;  // min corner
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

class UiNode : public Component, public AnchoredElement {
 public:
  static void Describe(FieldTable<UiNode>& table);
  void OnCreate() override { ApplyLayout(); }

  Vec2 AnchoredPosition() const override { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchoredPosition(Vec2 position) override;
  void SetSizeDelta(Vec2 size);
  void SetPivot(Vec2 pivot);
  void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);

  // Size in canvas units.
  Vec2 Size() const;
  // The rectangle in this node's local space (relative to the pivot).
  UiRect Rect() const;
  // The rectangle in screen pixels.
  UiRect ScreenRect() const;
  // True when the screen point (pixels) lies inside the rectangle, edges included.
  bool Contains(Vec2 screenPoint) const;

  // Places the node in its parent's rectangle; children are laid out again too.
  void ApplyLayout();

 private:
  friend class Canvas;
  const UiNode* ParentUi() const;

  // Set by the scene file.
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_{0.0f, 0.0f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  Vec2 pivot_{0.5f, 0.5f};

  // Runtime.
  bool isCanvasRoot_ = false;
};

}  // namespace larkspin
