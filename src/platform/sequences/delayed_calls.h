#pragma once
// Named one-shot and repeating calls of the components of one scene.
//
// A call is due in the first frame whose game time reaches its due time, and never in the frame
// that scheduled it. Due calls of a frame run in order of due time, then of scheduling. A call
// keeps running while its component's object is inactive; only cancelling stops it. A repeating
// call runs at most once per frame and its next due time is counted from the previous due time,
// so a slow frame does not shift the rhythm.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/inplace_function.h"
#include "platform/core/scene_clock.h"
#include "platform/core/short_name.h"

namespace larkspin {

class Component;

class DelayedCalls {
 public:
  using Call = InplaceFunction<void()>;

  explicit DelayedCalls(const SceneClock& clock) : clock_(clock) {}

  void Invoke(Component& owner, std::string_view name, float delay, Call call);
  void InvokeRepeating(Component& owner, std::string_view name, float firstDelay, float interval,
                       Call call);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  std::size_t PendingCount() const;

  // Runs the calls that are due; calls scheduled while running wait for a later frame.
  void RunDue();

 private:
  struct Entry {
    Component* owner = nullptr;
    ShortName name;
    Call call;
    double due = 0.0;
    float interval = 0.0f;
    bool repeating = false;
    bool cancelled = false;
    std::uint64_t scheduledFrame = 0;
    std::uint64_t order = 0;
  };

  void Add(Component& owner, std::string_view name, float delay, float interval, bool repeating,
           Call call);

  const SceneClock& clock_;
  std::vector<Entry> entries_;
  std::vector<std::uint32_t> due_;
  std::uint64_t nextOrder_ = 0;
};

}  // namespace larkspin
