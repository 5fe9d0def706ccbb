#pragma once
// What a stand-in device was last asked to do, for tests and traces: the latest calls in order,
// at most a fixed number, in storage reserved up front, and how many calls there were in all. A
// long run keeps recording without the list growing; once full, each call pushes out the oldest.

#include <cstddef>
#include <vector>

namespace larkspin {

template <class Call>
class RecentCalls {
 public:
  static constexpr std::size_t kKept = 256;

  RecentCalls() { calls_.reserve(kKept); }

  void Add(Call call) {
    if (calls_.size() == kKept) calls_.erase(calls_.begin());
    calls_.push_back(call);
    ++total_;
  }
  // The latest calls, oldest first.
  const std::vector<Call>& Latest() const { return calls_; }
  std::size_t Total() const { return total_; }
  void Clear() {
    calls_.clear();
    total_ = 0;
  }

 private:
  std::vector<Call> calls_;
  std::size_t total_ = 0;
};

}  // namespace larkspin
