#pragma once
// The volume at the trolley's unloading point: a trolley that rides into it is told to unload.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class PerformActivity : public Component {
 public:
  static void Describe(FieldTable<PerformActivity>& table);

  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace larkspin
