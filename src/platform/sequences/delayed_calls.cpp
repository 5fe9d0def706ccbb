#include "platform/sequences/delayed_calls.h"

#include <algorithm>

namespace larkspin {

namespace {
constexpr double kDueSlack = 1e-5;  // as for sequence waits
}

void DelayedCalls::Add(Component& owner, std::string_view name, float delay, float interval,
                       bool repeating, Call call) {
  Entry entry;
  entry.owner = &owner;
  entry.name = name;
  entry.call = std::move(call);
  entry.due = clock_.time + static_cast<double>(std::max(delay, 0.0f));
  entry.interval = interval;
  entry.repeating = repeating;
  entry.scheduledFrame = clock_.frame;
  entry.order = nextOrder_++;
  // Reuse a cancelled or spent slot so that the list keeps its size in steady play, also when a
  // call schedules the next one from inside RunDue.
  for (Entry& slot : entries_) {
    if (slot.cancelled) {
      slot = std::move(entry);
      return;
    }
  }
  entries_.push_back(std::move(entry));
}

void DelayedCalls::Invoke(Component& owner, std::string_view name, float delay, Call call) {
  Add(owner, name, delay, 0.0f, false, std::move(call));
}

void DelayedCalls::InvokeRepeating(Component& owner, std::string_view name, float firstDelay,
                                   float interval, Call call) {
  Add(owner, name, firstDelay, interval, true, std::move(call));
}

void DelayedCalls::Cancel(const Component& owner, std::string_view name) {
  for (Entry& entry : entries_)
    if (!entry.cancelled && entry.owner == &owner && entry.name == name) {
      entry.cancelled = true;
      entry.call.Reset();
    }
}

void DelayedCalls::CancelAll(const Component& owner) {
  for (Entry& entry : entries_)
    if (!entry.cancelled && entry.owner == &owner) {
      entry.cancelled = true;
      entry.call.Reset();
    }
}

bool DelayedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& entry) {
    return !entry.cancelled && entry.owner == &owner && entry.name == name;
  });
}

std::size_t DelayedCalls::PendingCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.cancelled; }));
}

void DelayedCalls::RunDue() {
  // Every call may fall due in one frame: the list of those due follows the calls' room (only
  // here, where no call runs), rather than growing at the first frame where more are due at once.
  if (due_.capacity() < entries_.capacity()) due_.reserve(entries_.capacity());
  due_.clear();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& entry = entries_[i];
    if (!entry.cancelled && entry.scheduledFrame < clock_.frame &&
        clock_.time + kDueSlack >= entry.due)
      due_.push_back(static_cast<std::uint32_t>(i));
  }
  std::sort(due_.begin(), due_.end(), [&](std::uint32_t a, std::uint32_t b) {
    const Entry& x = entries_[a];
    const Entry& y = entries_[b];
    return x.due != y.due ? x.due < y.due : x.order < y.order;
  });
  for (std::uint32_t index : due_) {
    // A call may cancel a later one, or schedule new ones: appended, so indices stay valid, or in
    // a cancelled slot still listed here, which this frame must then skip.
    if (entries_[index].cancelled || entries_[index].scheduledFrame == clock_.frame) continue;
    if (entries_[index].repeating) {
      Entry& entry = entries_[index];
      const double every = std::max(static_cast<double>(entry.interval), 0.0);
      entry.due += every;
      entry.scheduledFrame = clock_.frame;
      Call call = entry.call;
      call();
    } else {
      Call call = std::move(entries_[index].call);
      entries_[index].cancelled = true;
      call();
    }
  }
}

}  // namespace larkspin
