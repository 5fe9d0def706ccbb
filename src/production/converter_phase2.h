#pragma once
// The catcher at the end of a machine's conveyor (or around a crown machine's output point): it
// stops each finished product that reaches its volume, stacks it in the machine's output stack
// and tells the station that one item has left the machine. Anything not tagged as a product
// passes through.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class ItemStackHolder;
class MachineActivities;

class ConverterPhase2 : public Component {
 public:
  // Set by the scene file.
  ItemStackHolder* itemStackHold = nullptr;        // the machine's output stack
  MachineActivities* machineActivity = nullptr;  // may be empty: then nothing is counted

  static void Describe(FieldTable<ConverterPhase2>& table);

  void OnTriggerEnter(TriggerVolume& other) override;
};

}  // namespace larkspin
