#pragma once
// The small volume in front of a customer through which customers queue. A customer walking into
// a paused customer that wants the same kind stops behind it; whenever a customer leaves the
// volume, the one behind walks on again a moment later, unless it stands at a table, which alone
// lets it go. Customers of another kind pass through, and so does a customer that has bought all
// it came for.

#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;
class CustomerController;

class CustomerChecker : public Component {
 public:
  static constexpr float kMaxResumeDelay = 0.1f;

  // Set by the scene file.
  CustomerController* controllerRef = nullptr;  // the customer this checker walks in front of

  static void Describe(FieldTable<CustomerChecker>& table);
  // One short pause per customer walking out of its volume: within the tenth of a second a
  // pause lasts, a few at most.
  std::size_t SequencesAtOnce() const override { return 4; }

  void OnTriggerEnter(TriggerVolume& other) override;
  void OnTriggerLeave(TriggerVolume& other) override;

 private:
  // The random pause keeps a queue from moving up in lockstep.
  Sequence UnPuaseWithDelay();

  // The last customer that walked into the volume.
  CustomerController* otherCustomer = nullptr;
};

}  // namespace larkspin
