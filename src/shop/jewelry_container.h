#pragma once
// A display table's counter side. A customer walking into the table's volume stops and is handed
// one jewel of the table's stack every `waitInItem` seconds until its current demand is met; an
// empty stack just makes it wait, the table looks again at every tick. Then the customer walks
// on, pays in notes onto `moneyCounter`, and its first payment frees its place at the spawner.
//
// The table serves the last customer that walked in: a second one arriving meanwhile takes over
// `customer` and `count`, and every sequence still running serves the newcomer. Queueing keeps
// customers of the table's kind behind the one being served.
//
// A demand met is told to the scene's event listener ("customer_served": jewels handed), and so
// is the end of its payment ("customer_paid": notes laid, and whether the payment ran to its end
// or was cut off by the customer leaving the floor).

#include <cstdint>

#include "items/item_type.h"
#include "platform/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CustomerController;
class ItemStackHolder;

class JewelryContainer : public Component {
 public:
  ItemStackHolder* itemStackHold = nullptr;  // the jewels on the table
  TriggerVolume* collider = nullptr;
  std::int32_t tableLimit = 0;  // read by nothing
  std::int32_t count = 0;       // jewels still to hand to `customer`
  // The kind on sale, named in the table's events. A payment frees the place of the kind its
  // customer was sent for, at that customer's first table.
  ItemType jewelType = ItemType::Diamond;
  CustomerController* customer = nullptr;
  ItemStackHolder* moneyCounter = nullptr;
  float counterWaitTime = 0.0f;  // from the last jewel to walking on
  float waitInItem = 1.6f;       // between two jewels, and from walking on to paying

  static void Describe(FieldTable<JewelryContainer>& table);

  void OnCreate() override;
  void OnTriggerEnter(TriggerVolume& other) override;

 private:
  Sequence StackItems();
  Sequence OnDemandFulfiled();
  void RefreshDemand();
};

}  // namespace larkspin
