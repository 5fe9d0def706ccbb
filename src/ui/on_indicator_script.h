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
  // Set by the scene file.
  TextLabel* indicatorText = nullptr;

  // Set by scene files but read by nothing: kept so the files load as written.
  bool dontUpdateX = false;
  bool dontUpdateY = false;

  static void Describe(FieldTable<OnIndicatorScript>& table);

  void UpdateText(const std::string& textValue);
};

}  // namespace larkspin
