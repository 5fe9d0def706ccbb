#pragma once
// The measured loop of the scene benchmarks: after a warm-up that lets pools and buffers reach
// their working size, one 1/60 s frame per iteration, with the heap allocations per frame
// reported as "allocs_per_frame" (the target is 0).

#include <benchmark/benchmark.h>

#include <cstdint>

#include "heap_allocations.h"
#include "platform/core/scene.h"

namespace larkspin::bench {

inline constexpr float kFrameTime = 1.0f / 60.0f;

inline void StepSteadyFrames(benchmark::State& state, Scene& scene, int warmUpFrames) {
  for (int i = 0; i < warmUpFrames; ++i) scene.Step(kFrameTime);
  const std::size_t allocationsBefore = heap::HeapAllocations();
  std::int64_t frames = 0;
  for (auto _ : state) {
    scene.Step(kFrameTime);
    ++frames;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(heap::HeapAllocations() - allocationsBefore) / static_cast<double>(frames);
}

}  // namespace larkspin::bench
