// A scene full of timed sequences: a thousand components each juggling a loop of short waits,
// next-frame and end-of-frame steps, some handing work to a child sequence, and starting it again
// as soon as it ends. Beside it, a thousand plain per-frame updates as the floor to compare with.
#include <benchmark/benchmark.h>

#include "steady_frames.h"
#include "platform/core/scene.h"

namespace larkspin {
namespace {

constexpr int kObjects = 1000;
constexpr int kWarmUpFrames = 600;

class Juggler : public Component {
 public:
  explicit Juggler(bool withChild) : withChild_(withChild) {}
  int restarts = 0;

  void OnUpdate() override {
    if (GetScene().Sequences().StateOf(juggle_) != SequenceState::Finished) return;
    ++restarts;
    Random& random = GetScene().GetRandom();
    juggle_ = StartSequence("juggle", Juggle(random.Range(0.0f, 0.1f), random.Range(1, 4)));
  }

 private:
  Sequence Juggle(float wait, int rounds) {
    for (int i = 0; i < rounds; ++i) {
      co_await Wait(wait);
      co_await NextFrame();
      co_await EndOfFrame();
      if (withChild_) co_await Hand(wait * 0.5f);
    }
  }
  Sequence Hand(float wait) {
    co_await Wait(wait);
    co_await EndOfFrame();
  }

  bool withChild_;
  SequenceHandle juggle_;
};

class Spinner : public Component {
 public:
  void OnUpdate() override { angle_ += 90.0f * GetScene().DeltaTime(); }

 private:
  float angle_ = 0.0f;
};

template <class Fill>
void MeasureFrames(benchmark::State& state, Fill fill) {
  Scene scene;
  fill(scene);
  bench::StepSteadyFrames(state, scene, kWarmUpFrames);
  state.counters["sequences"] = static_cast<double>(scene.Sequences().RunningCount());
}

void BM_SequenceHeavyScene(benchmark::State& state) {
  MeasureFrames(state, [](Scene& scene) {
    for (int i = 0; i < kObjects; ++i)
      scene.CreateObject("Juggler").AddComponent<Juggler>(i % 3 == 0);
  });
}
BENCHMARK(BM_SequenceHeavyScene)->Unit(benchmark::kMicrosecond);

void BM_SequenceFreePlainUpdates(benchmark::State& state) {
  MeasureFrames(state, [](Scene& scene) {
    for (int i = 0; i < kObjects; ++i) scene.CreateObject("Spinner").AddComponent<Spinner>();
  });
}
BENCHMARK(BM_SequenceFreePlainUpdates)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
