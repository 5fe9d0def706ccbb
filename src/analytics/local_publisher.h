#pragma once
// What the publisher SDKs on this machine share: they count as started from the first frame
// after they were made, and then tell whoever subscribed by then. Where the design events go is
// up to each.

#include <cstddef>
#include <utility>
#include <vector>

#include "analytics/publisher_sdk.h"
#include "analytics/service_clock.h"

namespace larkspin {

class LocalPublisher : public PublisherSdk {
 public:
  bool IsInitialized() const override { return initialized_; }
  Subscription SubscribeInitialized(InitializedHandler handler) override;
  void UnsubscribeInitialized(Subscription subscription) override;

  std::size_t SubscriptionCount() const { return handlers_.size(); }

 protected:
  explicit LocalPublisher(ServiceClock& clock);
  ServiceClock& Clock() const { return clock_; }

 private:
  void Start();

  ServiceClock& clock_;
  bool initialized_ = false;
  Subscription lastSubscription_ = 0;
  std::vector<std::pair<Subscription, InitializedHandler>> handlers_;
};

}  // namespace larkspin
