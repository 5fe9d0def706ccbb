// The engine's trigger world against Bullet on the same seeded floors of a thousand and ten
// thousand boxes and spheres, half of them sliding every physics step. One iteration is one
// physics step: move the sliders' scene nodes, then find the overlapping pairs of the volumes
// where their nodes now are (see floor_nodes.h). The engine's step also turns its pairs into
// enter and leave events, which Bullet has no counterpart for.
#include <benchmark/benchmark.h>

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

void BM_TriggersEngine(benchmark::State& state) { MeasureSteps<EngineTriggers>(state); }
void BM_TriggersBulletDbvt(benchmark::State& state) { MeasureSteps<bench::BulletDbvtTriggers>(state); }
void BM_TriggersBulletWorld(benchmark::State& state) { MeasureSteps<bench::BulletWorldTriggers>(state); }

BENCHMARK(BM_TriggersEngine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersBulletDbvt)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggersBulletWorld)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
