#pragma once
// A publisher SDK that only remembers the design events it was sent, for tests.

#include <string>
#include <string_view>
#include <vector>

#include "analytics/local_publisher.h"

namespace larkspin {

class RecordingPublisher : public LocalPublisher {
 public:
  struct DesignEvent {
    std::string name;
    float value = 0.0f;
    bool operator==(const DesignEvent&) const = default;
  };

  explicit RecordingPublisher(ServiceClock& clock) : LocalPublisher(clock) {}

  void TrackDesignEvent(std::string_view eventName, float value) override {
    events_.push_back({std::string(eventName), value});
  }
  const std::vector<DesignEvent>& Events() const { return events_; }

 private:
  std::vector<DesignEvent> events_;
};

}  // namespace larkspin
