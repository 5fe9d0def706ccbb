#pragma once
// One short line of words for the tutorial step on show ("Walk onto the stones"), in a HUD text:
// `lines` holds one line per step, in the tutorial's order. Between steps, during a step's
// camera glide, and once the tutorial is over, the text is empty.

#include <string>
#include <vector>

#include "platform/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class TextLabel;

class TutorialHint : public Component {
 public:
  std::vector<std::string> lines;
  TextLabel* hintText = nullptr;

  static void Describe(FieldTable<TutorialHint>& table);

  void OnUpdate() override;

 private:
  // The line shown, so that an unchanged step writes nothing.
  const std::string* shown_ = nullptr;
};

}  // namespace larkspin
