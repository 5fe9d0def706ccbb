// The engine's trigger world against Bullet on the same seeded floors of a thousand and ten
// thousand boxes and spheres, half of them sliding every physics step. One iteration is one
// physics step: move the sliders' scene nodes, then find the overlapping pairs of the volumes
// where their nodes now are (see floor_nodes.h). The engine's step also turns its pairs into
// enter and leave events, which Bullet has no counterpart for.
//
// The figures that compare the two come from BM_TriggersEngineVsBulletDbvt, where both detectors
// share one process and take turns on the floor, a block of steps each. Measured one after the
// other, each sees a different machine: on a shared machine a side's time per step swung by half
// from one run to the next, with nothing changed, and more for Bullet, whose tree and pair cache
// reach further through memory than the engine's lists.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bullet_triggers.h"
#include "floor_nodes.h"
#include "heap_allocations.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"
#include "trigger_layout.h"

namespace larkspin {
namespace {

constexpr int kWarmUpSteps = 200;
// Several full slides of the slowest sliders (about 314 steps to and fro).
constexpr benchmark::IterationCount kMeasuredSteps1000 = 2000;
constexpr benchmark::IterationCount kMeasuredSteps10000 = 400;
constexpr int kStepsPerTurn = 50;

class EngineTriggers {
 public:
  explicit EngineTriggers(const std::vector<bench::LaidOutVolume>& layout) : floor_(layout) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
      auto& volume = floor_.Node(i).Object().AddComponent<TriggerVolume>();
      volume.shape = layout[i].shape;
      volume.size = layout[i].size;
      volume.radius = layout[i].radius;
    }
  }

  void Step(std::int64_t step) {
    floor_.Slide(step);
    floor_.GetScene().Triggers().Step();
  }
  std::size_t PairCount() { return floor_.GetScene().Triggers().PairCount(); }

 private:
  bench::FloorNodes floor_;
};

template <class Detector>
void MeasureSteps(benchmark::State& state) {
  const std::vector<bench::LaidOutVolume> layout = bench::LayOutTriggerFloor(static_cast<int>(state.range(0)));
  Detector detector(layout);
  std::int64_t step = 0;
  while (step < kWarmUpSteps) detector.Step(++step);
  // Read at the same step by every detector: equal counts show they do the same job.
  state.counters["pairs_at_warm_up"] = static_cast<double>(detector.PairCount());
  const std::size_t allocationsBefore = heap::HeapAllocations();
  const std::int64_t firstStep = step;
  for (auto _ : state) detector.Step(++step);
  state.counters["allocs_per_step"] = static_cast<double>(heap::HeapAllocations() - allocationsBefore) /
                                      static_cast<double>(step - firstStep);
}

// The processor time this thread has used: a turn during which the machine ran something else
// for a while is not charged for the wait.
std::chrono::nanoseconds ThreadTime() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// One iteration is a block of steps by each detector, the same steps, the two taking turns at
// going first so that neither always finds the caches full of the other's data.
template <class First, class Second>
void MeasureTurns(benchmark::State& state) {
  const std::vector<bench::LaidOutVolume> layout = bench::LayOutTriggerFloor(static_cast<int>(state.range(0)));
  First first(layout);
  Second second(layout);
  std::int64_t step = 0;
  for (; step < kWarmUpSteps; ++step) {
    first.Step(step + 1);
    second.Step(step + 1);
  }
  if (first.PairCount() != second.PairCount()) {
    state.SkipWithError("the two detectors found different pairs");
    return;
  }
  state.counters["pairs_at_warm_up"] = static_cast<double>(first.PairCount());
  std::chrono::nanoseconds firstTime{};
  std::chrono::nanoseconds secondTime{};
  bool firstGoesFirst = true;
  auto turn = [&step](auto& detector, std::chrono::nanoseconds& time) {
    const std::chrono::nanoseconds start = ThreadTime();
    for (int k = 1; k <= kStepsPerTurn; ++k) detector.Step(step + k);
    time += ThreadTime() - start;
  };
  for (auto _ : state) {
    if (firstGoesFirst) {
      turn(first, firstTime);
      turn(second, secondTime);
    } else {
      turn(second, secondTime);
      turn(first, firstTime);
    }
    firstGoesFirst = !firstGoesFirst;
    step += kStepsPerTurn;
  }
  const double steps = static_cast<double>(state.iterations()) * kStepsPerTurn;
  const double firstUs = std::chrono::duration<double, std::micro>(firstTime).count() / steps;
  const double secondUs = std::chrono::duration<double, std::micro>(secondTime).count() / steps;
  state.counters["engine_us"] = firstUs;
  state.counters["bullet_us"] = secondUs;
  state.counters["engine_per_bullet"] = firstUs / secondUs;
}

void BM_TriggersEngine(benchmark::State& state) { MeasureSteps<EngineTriggers>(state); }
void BM_TriggersBulletDbvt(benchmark::State& state) { MeasureSteps<bench::BulletDbvtTriggers>(state); }
void BM_TriggersBulletWorld(benchmark::State& state) { MeasureSteps<bench::BulletWorldTriggers>(state); }
void BM_TriggersEngineVsBulletDbvt(benchmark::State& state) {
  MeasureTurns<EngineTriggers, bench::BulletDbvtTriggers>(state);
}

// Every run measures the same steps, so that each detector meets the floor in the same places
// whatever the machine's speed: Bullet's tree and pair cache change with every step, and a count
// of steps picked from timing made its figure swing by half between runs.
#define LARKSPIN_TRIGGER_COMPARISON(detector)                                                       \
  BENCHMARK(detector)->Arg(1000)->Iterations(kMeasuredSteps1000)->Unit(benchmark::kMicrosecond);   \
  BENCHMARK(detector)->Arg(10000)->Iterations(kMeasuredSteps10000)->Unit(benchmark::kMicrosecond)

BENCHMARK(BM_TriggersEngineVsBulletDbvt)
    ->Arg(1000)
    ->Iterations(kMeasuredSteps1000 / kStepsPerTurn)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggersEngineVsBulletDbvt)
    ->Arg(10000)
    ->Iterations(kMeasuredSteps10000 / kStepsPerTurn)
    ->Unit(benchmark::kMillisecond);
LARKSPIN_TRIGGER_COMPARISON(BM_TriggersEngine);
LARKSPIN_TRIGGER_COMPARISON(BM_TriggersBulletDbvt);
LARKSPIN_TRIGGER_COMPARISON(BM_TriggersBulletWorld);

}  // namespace
}  // namespace larkspin
