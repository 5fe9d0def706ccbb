#pragma once
// The balance's change notification: listeners chained in the order they were added, each handed
// the new balance.

#include <cstdint>
#include <vector>

#include "platform/core/inplace_function.h"

namespace larkspin {

class CashUpdateEvent {
 public:
  using Listener = InplaceFunction<void(std::int32_t)>;

  void Add(Listener listener) { listeners_.push_back(std::move(listener)); }
  void Clear() { listeners_.clear(); }
  explicit operator bool() const { return !listeners_.empty(); }

  // A listener added while the event runs is first called the next time; one that clears the
  // event ends the run.
  void operator()(std::int32_t balance) const {
    const std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) listeners_[i](balance);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace larkspin
