#pragma once
// A UI text. The front end draws it in the rectangle of the object's UiNode.

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace larkspin {

template <class T>
class FieldTable;

enum class TextAlignment : std::int32_t { Left = 0, Center = 1, Right = 2 };

class TextLabel : public Component {
 public:
  // Set by the scene file.
  std::string text;
  float fontSize = 48.0f;  // canvas units
  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  TextAlignment alignment = TextAlignment::Center;

  static void Describe(FieldTable<TextLabel>& table);
  // Keeps the string's capacity, so that a counter updated every frame does not allocate.
  void SetText(std::string_view value) { text.assign(value); }
};

}  // namespace larkspin
