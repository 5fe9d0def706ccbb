#pragma once
// Analytics that only remember what was sent, for tests and traces.

#include <string>
#include <string_view>
#include <vector>

#include "analytics/analytics_services.h"

namespace larkspin {

class RecordingAnalytics : public AnalyticsServices {
 public:
  struct DesignEvent {
    std::string name;
    float value = 0.0f;
    bool operator==(const DesignEvent&) const = default;
  };

  void TrackDesignEvent(std::string_view eventName, float value) override {
    events_.push_back({std::string(eventName), value});
  }
  const std::vector<DesignEvent>& Events() const { return events_; }

 private:
  std::vector<DesignEvent> events_;
};

}  // namespace larkspin
