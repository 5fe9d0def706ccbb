#pragma once
// Analytics services for tests: GameAnalytics and the social service in memory, and a publisher
// SDK that remembers the design events sent.

#include <vector>

#include "analytics/local_analytics.h"
#include "analytics/recording_publisher.h"

namespace larkspin {

class RecordingAnalytics final : public LocalAnalytics {
 public:
  using DesignEvent = RecordingPublisher::DesignEvent;

  RecordingPublisher& Publisher() override { return publisher_; }
  const std::vector<DesignEvent>& Events() const { return publisher_.Events(); }

 private:
  RecordingPublisher publisher_{Clock()};
};

}  // namespace larkspin
