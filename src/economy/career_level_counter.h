#pragma once
// The career level shown beside the career bar. The bar fills with the cash the player collects
// (ResourceManager) and starts again from empty once full; each time it starts again the level
// goes up by one and its text shows the new number. It listens to the resource's "added" event,
// bound in the scene to `Refresh`. Like the bar, the level starts afresh with every scene load.

#include <cstdint>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class BarImage;
class TextLabel;

class CareerLevelCounter : public Component {
 public:
  // Set by the scene file.
  BarImage* bar = nullptr;
  TextLabel* levelText = nullptr;
  std::int32_t level = 1;

  static void Describe(FieldTable<CareerLevelCounter>& table);

  void OnStart() override;
  // After each addition to the career cash: a bar that went back down has been filled.
  void Refresh();

 private:
  void Show();
  float lastFill_ = 0.0f;
};

}  // namespace larkspin
