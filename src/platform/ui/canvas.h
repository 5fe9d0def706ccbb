#pragma once
// The root of the screen-space UI. Designers lay the UI out for a portrait reference resolution
// of 1080 x 1920 and anchor it to the canvas's edges. The canvas grows the UI with the screen's
// area (the geometric mean of the width and height ratios), so that text keeps its size on a
// narrow or a wide window, but never so far that fewer than `keepVisible` canvas units show
// across or up the screen: what is laid out inside that box is always whole. Its node maps
// canvas units to screen pixels.

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class UiNode;

class Canvas final : public Component {
 public:
  // Set by the scene file.
  Vec2 referenceResolution{1080.0f, 1920.0f};
  // Canvas units that always fit on the screen; absent, the whole reference layout does.
  Vec2 keepVisible{0.0f};

  static void Describe(FieldTable<Canvas>& table);
  void OnCreate() override;

  // The window's size in pixels; lays the whole UI out again.
  void SetScreenSize(Vec2 pixels);
  Vec2 ScreenSize() const { return screen_; }
  float ScaleFactor() const;

 private:
  void Layout();
  Vec2 screen_{1080.0f, 1920.0f};
};

}  // namespace larkspin
