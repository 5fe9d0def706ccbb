#pragma once
// What a UI element offers to motion: its anchored position on the canvas. A UI component
// implements it beside Component, so that tweens and prop scripts find it on the element's object
// (SceneObject::GetComponent<AnchoredElement>()).

#include "platform/core/math.h"

namespace larkspin {

class AnchoredElement {
 public:
  virtual Vec2 AnchoredPosition() const = 0;
  virtual void SetAnchoredPosition(Vec2 position) = 0;

 protected:
  AnchoredElement() = default;
  ~AnchoredElement() = default;
  AnchoredElement(const AnchoredElement&) = default;
  AnchoredElement& operator=(const AnchoredElement&) = default;
};

}  // namespace larkspin
