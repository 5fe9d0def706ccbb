#pragma once
// Listens for the publisher SDK to finish starting when it has not yet done so at creation, and
// stops listening when disabled. The game asks nothing more of it: design events are sent
// whether or not the SDK has started.

#include "analytics/publisher_sdk.h"
#include "platform/core/component.h"

namespace larkspin {

template <class T>
class FieldTable;

class FenwoldManager : public Component {
 public:
  static void Describe(FieldTable<FenwoldManager>&) {}

  void OnCreate() override;
  void OnDisable() override;

 private:
  PublisherSdk::Subscription subscription_ = 0;
};

}  // namespace larkspin
