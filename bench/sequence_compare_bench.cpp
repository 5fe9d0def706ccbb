// Ten thousand workers that each loop through a long wait, a step, a shorter wait, a step, one
// frame and a step, written once as a timed sequence and once as the hand-made state machine a
// component would otherwise carry (a phase and a timer, advanced in OnUpdate). Almost every
// worker is waiting in any one frame, which is what a shop full of machines and customers
// looks like to the scheduler. The churn variants also send a hundred workers a frame back to
// the pool and out again, which stops their sequences and starts new ones.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/core/scene.h"
#include "steady_frames.h"

namespace larkspin {
namespace {

constexpr int kWorkers = 10000;
constexpr int kPooledPerFrame = 100;
constexpr int kWarmUpFrames = 600;

class SequenceWorker : public Component {
 public:
  explicit SequenceWorker(float pause) : pause_(pause) {}
  std::int64_t strokes = 0;

  void OnEnable() override { StartSequence("work", Work(pause_)); }

 private:
  Sequence Work(float pause) {
    for (;;) {
      co_await Wait(pause);
      ++strokes;
      co_await Wait(pause * 0.5f);
      ++strokes;
      co_await NextFrame();
      ++strokes;
    }
  }

  float pause_;
};

class StateMachineWorker : public Component {
 public:
  explicit StateMachineWorker(float pause) : pause_(pause) {}
  std::int64_t strokes = 0;

  void OnEnable() override {
    phase_ = Phase::LongWait;
    timer_ = pause_;
  }
  void OnUpdate() override {
    switch (phase_) {
      case Phase::LongWait:
        timer_ -= GetScene().DeltaTime();
        if (timer_ > 0.0f) return;
        ++strokes;
        phase_ = Phase::ShortWait;
        timer_ = pause_ * 0.5f;
        return;
      case Phase::ShortWait:
        timer_ -= GetScene().DeltaTime();
        if (timer_ > 0.0f) return;
        ++strokes;
        phase_ = Phase::OneFrame;
        return;
      case Phase::OneFrame:
        ++strokes;
        phase_ = Phase::LongWait;
        timer_ = pause_;
        return;
    }
  }

 private:
  enum class Phase { LongWait, ShortWait, OneFrame };
  float pause_;
  Phase phase_ = Phase::LongWait;
  float timer_ = 0.0f;
};

// Sends the next few workers back to the pool and takes them out again, round the whole crowd.
class Pooler : public Component {
 public:
  explicit Pooler(std::vector<SceneObject*> workers) : workers_(std::move(workers)) {}
  void OnUpdate() override {
    for (int i = 0; i < kPooledPerFrame; ++i) {
      SceneObject& worker = *workers_[next_];
      worker.SetActive(false);
      worker.SetActive(true);
      next_ = (next_ + 1) % workers_.size();
    }
  }

 private:
  std::vector<SceneObject*> workers_;
  std::size_t next_ = 0;
};

template <class Worker>
void MeasureWorkers(benchmark::State& state, bool churn) {
  Scene scene;
  Random random(11);
  std::vector<SceneObject*> objects;
  std::vector<Worker*> workers;
  for (int i = 0; i < kWorkers; ++i) {
    SceneObject& object = scene.CreateObject("Worker");
    workers.push_back(&object.AddComponent<Worker>(random.Range(0.5f, 3.0f)));
    objects.push_back(&object);
  }
  if (churn) scene.CreateObject("Pool").AddComponent<Pooler>(objects);
  bench::StepSteadyFrames(state, scene, kWarmUpFrames);
  std::int64_t strokes = 0;
  for (const Worker* worker : workers) strokes += worker->strokes;
  // The same work on both sides: steps taken per frame, over the warm-up and the measured frames.
  state.counters["strokes_per_frame"] =
      static_cast<double>(strokes) / static_cast<double>(kWarmUpFrames + state.iterations());
}

void BM_WaitingSequences(benchmark::State& state) { MeasureWorkers<SequenceWorker>(state, false); }
void BM_WaitingStateMachines(benchmark::State& state) { MeasureWorkers<StateMachineWorker>(state, false); }
void BM_PooledSequences(benchmark::State& state) { MeasureWorkers<SequenceWorker>(state, true); }
void BM_PooledStateMachines(benchmark::State& state) { MeasureWorkers<StateMachineWorker>(state, true); }

BENCHMARK(BM_WaitingSequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaitingStateMachines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PooledSequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PooledStateMachines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
