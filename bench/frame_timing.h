#pragma once
// Wall time of each measured frame, kept in storage reserved up front so that measuring adds no
// allocation to the frames, and reported as the mean, the 99th percentile and the worst frame.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <numeric>
#include <vector>

namespace larkspin::bench {

class FrameTiming {
 public:
  explicit FrameTiming(std::size_t frames) { micros_.reserve(frames); }

  template <class Frame>
  void Time(Frame frame) {
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (micros_.size() < micros_.capacity()) micros_.push_back(took.count());
  }

  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    const double mean = std::accumulate(micros_.begin(), micros_.end(), 0.0) / static_cast<double>(micros_.size());
    std::sort(micros_.begin(), micros_.end());
    const std::size_t p99 = std::min(micros_.size() - 1, micros_.size() * 99 / 100);
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = micros_[p99];
    state.counters["max_us"] = micros_.back();
  }

 private:
  std::vector<double> micros_;
};

}  // namespace larkspin::bench
