/*
 * Moves time on first, then runs a detached batch, so calls can queue more.
 */
#include "analytics/service_clock.h"

#include <utility>

namespace larkspin {

void ServiceClock::Advance(float frameTime) {
  time_ += frameTime;
  std::vector<Call> now = std::exchange(due_, {});
  for (Call& call : now) call();
}

}  // namespace larkspin
