#pragma once
// The run's health lines ("ev": "health"), for watching a long run for growth. One is written
// before the first frame that starts at or after each multiple of kHealthInterval game seconds
// (the first at 0) and one more just before the summary:
//   pool_in_use   copies of the running scene's pool that are switched on (handed out and not
//                 yet switched off), over all templates; 0 in a scene without a pool
//   pool_copies   copies the pool has made, over all templates: it grows a template that runs dry
//   busiest       the template with the most copies switched on ("" when none is), and
//   busiest_in_use  that many: where a growing count comes from
//   rss_kb        the process's resident memory in KiB; -1 where it cannot be read
// Taking a sample reads the pool and one small /proc file and allocates nothing.

#include <cstdint>
#include <string_view>

#include "platform/services/services.h"

namespace larkspin {

class NamedPool;

inline constexpr double kHealthInterval = 60.0;

struct RunHealth {
  std::int64_t poolInUse = 0;
  std::int64_t poolCopies = 0;
  // The copies' own name, which lives as long as the scene.
  std::string_view busiest;
  std::int64_t busiestInUse = 0;
  std::int64_t residentKib = -1;
};

// `pool`: none counts as an empty pool.
RunHealth SampleHealth(const NamedPool* pool);

class HealthReports {
 public:
  explicit HealthReports(EventReporter& trace) : trace_(trace) {}

  // Before the frame that starts at `time`: a line when the next one is due.
  void AtFrame(double time);
  // A line now, whatever is due.
  void Report();

 private:
  EventReporter& trace_;
  double next_ = 0.0;
};

}  // namespace larkspin
