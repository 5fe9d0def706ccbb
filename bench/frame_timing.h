#pragma once
// Wall time of each measured frame, kept in storage reserved up front so that measuring adds no
// allocation to the frames, and reported as the mean, the 99th percentile and the worst frame.
// The worst frame is also told by its number and by the processor time the frame's own thread
// spent in it: a worst frame far longer in wall time than in processor time was waiting (for a
// lock, for the disk, or for a processor the machine gave to something else).

#include <benchmark/benchmark.h>

#include <time.h>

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
    const double cpuStart = ThreadMicros();
    const auto start = std::chrono::steady_clock::now();
    frame();
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    const double cpu = ThreadMicros() - cpuStart;
    if (micros_.size() == micros_.capacity()) return;
    if (micros_.empty() || took.count() > worst_) {
      worst_ = took.count();
      worstCpu_ = cpu;
      worstFrame_ = micros_.size();
    }
    micros_.push_back(took.count());
  }

  void Report(benchmark::State& state) {
    if (micros_.empty()) return;
    const double mean = std::accumulate(micros_.begin(), micros_.end(), 0.0) / static_cast<double>(micros_.size());
    std::sort(micros_.begin(), micros_.end());
    const std::size_t p99 = std::min(micros_.size() - 1, micros_.size() * 99 / 100);
    state.counters["mean_us"] = mean;
    state.counters["p99_us"] = micros_[p99];
    state.counters["max_us"] = micros_.back();
    state.counters["max_cpu_us"] = worstCpu_;
    state.counters["worst_frame"] = static_cast<double>(worstFrame_);
  }

 private:
  static double ThreadMicros() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) * 1e-3;
  }

  std::vector<double> micros_;
  double worst_ = 0.0;
  double worstCpu_ = 0.0;
  std::size_t worstFrame_ = 0;
};

}  // namespace larkspin::bench
