#include "app/desktop/refresh_pacer.h"

namespace larkspin {

namespace {

constexpr double kDefaultRefreshRate = 60.0;

}  // namespace

RefreshPacer::RefreshPacer(double refreshRate, double now)
    : period_(1.0 / (refreshRate > 0.0 ? refreshRate : kDefaultRefreshRate)), due_(now) {}

double RefreshPacer::RestAfterFrame(double now) {
  due_ += period_;
  // Late (a slow frame, or the clock stepped): the schedule starts again from now.
  if (now >= due_ || due_ - now > period_) {
    due_ = now;
    return 0.0;
  }
  const double rest = due_ - now;
  return rest >= kShortestSleep ? rest : 0.0;
}

}  // namespace larkspin
