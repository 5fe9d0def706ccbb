#pragma once
// The root of the screen-space UI. Designers lay the UI out for a portrait reference resolution
// of 1080 x 1920; the canvas scales it to fit the screen (the smaller of the two ratios, so the
// whole layout stays visible) and centres it. Its node maps canvas units to screen pixels.

#include "platform/component.h"
#include "platform/math.h"

namespace larkspin {

template <class T>
class FieldTable;
class UiNode;

class Canvas : public Component {
 public:
  Vec2 referenceResolution{1080.0f, 1920.0f};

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
