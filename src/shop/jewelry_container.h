#pragma once
// A display table's counter side. A customer walking into the table's volume stops and is handed
// one jewel of the table's stack every `waitInItem` seconds until its current demand is met; an
// empty stack just makes it wait, the table looks again at every tick. Then the customer walks
// on and, `waitInItem` later, pays in notes onto `moneyCounter`: the value of the jewels it was
// handed there.
//
// The table serves one customer at a time. A customer walking in while another is served stops
// and waits at the table, and is served once the table has let the one before it go; customers
// are served in the order they walked in. A customer is held at the table from its arrival until
// the table lets it go, and a customer that has left the floor meanwhile is passed over.
// Queueing keeps customers of the table's kind behind the one being served.
//
// A demand met is told to the scene's event listener ("customer_served": jewels handed).

#include <cstdint>
#include <vector>

#include "items/item_type.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CustomerController;
class ItemStackHolder;

class JewelryContainer : public Component {
 public:
  // Set by the scene file.
  ItemStackHolder* itemStackHold = nullptr;  // the jewels on the table
  // The kind on sale; its value prices the jewels handed over, and the table's events name it.
  ItemType jewelType = ItemType::Diamond;
  ItemStackHolder* moneyCounter = nullptr;
  float counterWaitTime = 0.0f;  // from the last jewel to walking on
  float waitInItem = 1.6f;       // between two jewels, and from walking on to paying

  // Set by scene files but read by nothing: kept so the files load as written.
  std::int32_t tableLimit = 0;

  // Runtime.
  TriggerVolume* collider = nullptr;
  std::int32_t count = 0;  // jewels still to hand to `customer`
  CustomerController* customer = nullptr;  // being served; none between customers

  static void Describe(FieldTable<JewelryContainer>& table);
  // Serving one customer, the hand-over to it, and the next customer's.
  std::size_t SequencesAtOnce() const override { return 3; }

  void OnCreate() override;
  void OnTriggerEnter(TriggerVolume& other) override;

  // Customers standing at the table for their turn, first come first.
  std::size_t Waiting() const { return waiting_.size(); }

 private:
  void Serve(CustomerController& next);
  void ServeNext();
  bool StillHere(const CustomerController& held) const;
  Sequence StackItems();
  Sequence OnDemandFulfiled(CustomerController* served, std::int32_t jewels);

  std::vector<CustomerController*> waiting_;
  std::int32_t handed_ = 0;  // jewels that went onto `customer`'s stack
};

}  // namespace larkspin
