/*
 * Wraps an existing set of analytics services and swaps in its own publisher, so events sent
 * through Publisher() reach the trace as well as the wrapped publisher. Other calls pass straight
 * through. The wrappers hold references only, so the wrapped services and the reporter must
 * outlive them.
 */
#pragma once
// The program's analytics services with every design event also reported to the trace.

#include "analytics/analytics_services.h"
#include "platform/services/services.h"

namespace larkspin {

class TracedPublisher final : public PublisherSdk {
 public:
  TracedPublisher(PublisherSdk& inner, EventReporter& events) : inner_(inner), events_(events) {}

  bool IsInitialized() const override { return inner_.IsInitialized(); }
  // The subscription returned is the inner publisher's own, which is why UnsubscribeInitialized
  // can pass it back unchanged.
  Subscription SubscribeInitialized(InitializedHandler handler) override {
    return inner_.SubscribeInitialized(std::move(handler));
  }
  void UnsubscribeInitialized(Subscription subscription) override {
    inner_.UnsubscribeInitialized(subscription);
  }
  void TrackDesignEvent(std::string_view eventName, float value) override;

 private:
  PublisherSdk& inner_;
  EventReporter& events_;
};

class TracedAnalytics final : public AnalyticsServices {
 public:
  // The inner publisher is fetched once, here, and kept for the wrapper's whole life.
  TracedAnalytics(AnalyticsServices& inner, EventReporter& events)
      : inner_(inner), publisher_(inner.Publisher(), events) {}

  GameAnalyticsService& GameAnalytics() override { return inner_.GameAnalytics(); }
  SocialService& Social() override { return inner_.Social(); }
  PublisherSdk& Publisher() override { return publisher_; }

 private:
  AnalyticsServices& inner_;
  TracedPublisher publisher_;
};

}  // namespace larkspin
