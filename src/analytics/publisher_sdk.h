#pragma once
// The publisher's SDK as the game calls it: it carries the game's design events (a name such as
// "Gameplay:PressUnlocked" and a value) on to its own back ends, and tells who listens when it
// has started. Events may be sent before it has started; it takes them all the same.

#include <cstdint>
#include <functional>
#include <string_view>

namespace larkspin {

class PublisherSdk {
 public:
  // 0 is never a subscription.
  using Subscription = std::uint64_t;
  using InitializedHandler = std::function<void()>;

  virtual ~PublisherSdk() = default;

  virtual bool IsInitialized() const = 0;
  virtual Subscription SubscribeInitialized(InitializedHandler handler) = 0;
  // A subscription that is unknown or already gone is ignored.
  virtual void UnsubscribeInitialized(Subscription subscription) = 0;
  virtual void TrackDesignEvent(std::string_view eventName, float value) = 0;
};

}  // namespace larkspin
