/*
 * Counts the pool's copies in one pass, finds the template with the most in use, and reports the
 * result with the process's memory at set times. HealthReports keeps only the time of the next
 * line; the sample is taken anew for each report.
 */
#include "app/run_health.h"

#include <cmath>

#include "app/resident_memory.h"
#include "platform/core/named_pool.h"
#include "platform/core/scene_object.h"

namespace larkspin {

RunHealth SampleHealth(const NamedPool* pool) {
  RunHealth health;
  // The pool visits each template's copies together, and names every copy after its template.
  std::string_view current;
  std::int64_t currentInUse = 0;
  // Closes the count of one template. Only a larger count replaces the leader, so the first
  // template met wins a tie and a count of 0 leaves the name empty.
  const auto endCurrent = [&] {
    if (currentInUse <= health.busiestInUse) return;
    health.busiest = current;
    health.busiestInUse = currentInUse;
  };
  if (pool) {
    pool->ForEachCopy([&](const SceneObject& copy) {
      if (copy.Name() != current) {
        endCurrent();
        current = copy.Name();
        currentInUse = 0;
      }
      ++health.poolCopies;
      if (!copy.ActiveSelf()) return;
      ++health.poolInUse;
      ++currentInUse;
    });
  }
  // The loop closes a template only when the next name turns up, so the last one has to be closed
  // here.
  endCurrent();
  health.residentKib = ResidentKibibytes().value_or(-1);
  return health;
}

void HealthReports::AtFrame(double time) {
  if (time < next_) return;
  Report();
  // Moves on to the next multiple after `time`: a frame at 130 makes 180 the next, so a long jump
  // gives one line and not one for each multiple passed.
  next_ = (std::floor(time / kHealthInterval) + 1.0) * kHealthInterval;
}

void HealthReports::Report() {
  const RunHealth health = SampleHealth(NamedPool::Instance());
  trace_.Report("health", {{"pool_in_use", health.poolInUse},
                           {"pool_copies", health.poolCopies},
                           {"busiest", health.busiest},
                           {"busiest_in_use", health.busiestInUse},
                           {"rss_kb", health.residentKib}});
}

}  // namespace larkspin
