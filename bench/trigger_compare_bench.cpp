// The engine's trigger world against Bullet on the same seeded floors of a thousand and ten
// thousand boxes and spheres, half of them sliding every physics step. One iteration is one
// physics step: move the sliders, then find the overlapping pairs. The engine's step also turns
// its pairs into enter and leave events, which Bullet has no counterpart for.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "bullet_triggers.h"
#include "heap_allocations.h"
#include "platform/scene.h"
#include "platform/trigger_volume.h"
#include "trigger_layout.h"

namespace larkspin {
namespace {

constexpr int kWarmUpSteps = 200;

class EngineTriggers {
 public:
  explicit EngineTriggers(const std::vector<bench::LaidOutVolume>& layout) : layout_(layout) {
    for (const bench::LaidOutVolume& laidOut : layout) {
      SceneObject& object = scene_.CreateObject("Volume");
      object.Node().SetLocalPosition(laidOut.home);
      object.Node().SetLocalEulerAngles({0.0f, laidOut.yawDegrees, 0.0f});
      auto& volume = object.AddComponent<TriggerVolume>();
      volume.shape = laidOut.shape;
      volume.size = laidOut.size;
      volume.radius = laidOut.radius;
      nodes_.push_back(&object.Node());
    }
  }

  void Step(std::int64_t step) {
    for (std::size_t i = 0; i < layout_.size(); ++i)
      if (layout_[i].slides) nodes_[i]->SetLocalPosition(bench::SlidPosition(layout_[i], step));
    scene_.Triggers().Step();
  }
  std::size_t PairCount() { return scene_.Triggers().PairCount(); }

 private:
  const std::vector<bench::LaidOutVolume>& layout_;
  Scene scene_;
  std::vector<SceneNode*> nodes_;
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
