#pragma once
// A stand-in UI element with an anchored position, for tests of motions that act on one.

#include "platform/ui/anchored_element.h"
#include "platform/core/component.h"

namespace larkspin::test {

class AnchoredPanel : public Component, public AnchoredElement {
 public:
  Vec2 AnchoredPosition() const override { return anchored; }
  void SetAnchoredPosition(Vec2 position) override { anchored = position; }

  Vec2 anchored{0.0f};
};

}  // namespace larkspin::test
