#pragma once
// Sits on the root of a marker template and carries the marker's label.

#include <string>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;

class OnIndicatorScript : public Component {
 public:
  TextLabel* indicatorText = nullptr;
  bool dontUpdateX = false;  // not read by the game
  bool dontUpdateY = false;  // not read by the game

  static void Describe(FieldTable<OnIndicatorScript>& table);

  void UpdateText(const std::string& textValue);
};

}  // namespace larkspin
