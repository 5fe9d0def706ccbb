/*
 * Queues its own start on the clock at construction, so it must still exist at the next Advance.
 * Handlers subscribed after that start are kept but not called.
 */
#include "analytics/local_publisher.h"

#include <algorithm>

namespace larkspin {

LocalPublisher::LocalPublisher(ServiceClock& clock) : clock_(clock) {
  clock_.AtNextFrame([this] { Start(); });
}

PublisherSdk::Subscription LocalPublisher::SubscribeInitialized(InitializedHandler handler) {
  // Incrementing first makes the first id 1, keeping 0 free to mean none.
  handlers_.emplace_back(++lastSubscription_, std::move(handler));
  return lastSubscription_;
}

void LocalPublisher::UnsubscribeInitialized(Subscription subscription) {
  std::erase_if(handlers_, [subscription](const auto& entry) { return entry.first == subscription; });
}

void LocalPublisher::Start() {
  initialized_ = true;
  // A copy: a handler may unsubscribe.
  const auto handlers = handlers_;
  for (const auto& [subscription, handler] : handlers)
    if (handler) handler();
}

}  // namespace larkspin
