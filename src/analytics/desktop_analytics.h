#pragma once
// The analytics services of the desktop program: design events go to the events file in the
// data directory, beside the preferences file; the other services live in memory.

#include <filesystem>

#include "analytics/events_file_publisher.h"
#include "analytics/local_analytics.h"

namespace larkspin {

class DesktopAnalytics final : public LocalAnalytics {
 public:
  explicit DesktopAnalytics(const std::filesystem::path& dataDirectory)
      : publisher_(Clock(), dataDirectory / EventsFilePublisher::kFileName) {}

  EventsFilePublisher& Publisher() override { return publisher_; }

 private:
  EventsFilePublisher publisher_;
};

}  // namespace larkspin
