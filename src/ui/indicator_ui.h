#pragma once
// The on-screen marker that follows a world object, such as the one over a full stack. The
// owner switches it with the visible flag; drawing comes with the marker renderer.

#include <string>

#include "platform/component.h"
#include "platform/math.h"

namespace larkspin {

template <class T>
class FieldTable;

class IndicatorUI : public Component {
 public:
  static void Describe(FieldTable<IndicatorUI>& table);

  void ShowIndicator(bool show) { visible_ = show; }
  bool IsVisible() const { return visible_; }
  // Moves the followed object (this indicator's own node) to `pos`, in its parent's space.
  void UpdatePosition(Vec3 pos);
  // The marker's text; drawn once the marker renderer exists.
  void UpdateText(const std::string& textValue) { text_ = textValue; }

 private:
  bool visible_ = false;
  std::string text_;
};

}  // namespace larkspin
