#pragma once
// An optional marker over a customer that can show a demand as text. Nothing in the shop calls
// it: the customer's own panel labels carry the demand; it is there for scene bindings.

#include <string>

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class IndicatorUI;

class DemandDisplay : public Component {
 public:
  // Set by the scene file.
  IndicatorUI* indicator = nullptr;
  std::string ImgSprite;

  static void Describe(FieldTable<DemandDisplay>& table);

  void UpdateDemand(const std::string& demand);
};

}  // namespace larkspin
