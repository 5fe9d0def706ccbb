// A shop full of moving parts: a thousand tweens at once, moves, turns, scalings and jumps with
// every ease, each started afresh from its completion callback as soon as it lands.
#include <benchmark/benchmark.h>

#include <vector>

#include "steady_frames.h"
#include "platform/core/scene.h"
#include "platform/sequences/tweens.h"

namespace larkspin {
namespace {

constexpr int kTweens = 1000;
constexpr int kWarmUpFrames = 600;

class MovingPart {
 public:
  MovingPart(Tweens& tweens, SceneNode& node, int index) : tweens_(tweens), node_(node), index_(index) {}

  void Start() {
    out_ = !out_;
    const float duration = 0.2f + 0.1f * static_cast<float>(index_ % 9);
    const TweenOptions options{.ease = static_cast<EaseType>(index_ % 35),
                               .onComplete = [this] { Start(); }};
    const Vec3 target = out_ ? Vec3(1.0f, 0.5f, 2.0f) : Vec3(0.0f);
    switch (index_ % 4) {
      case 0: tweens_.MoveLocal(node_, target, duration, options); break;
      case 1: tweens_.RotateLocal(node_, target * 40.0f, duration, options); break;
      case 2: tweens_.ScaleLocal(node_, Vec3(1.0f) + target, duration, options); break;
      case 3: tweens_.JumpTo(node_, target, 1.5f, 2, duration, options); break;
    }
  }

 private:
  Tweens& tweens_;
  SceneNode& node_;
  int index_;
  bool out_ = false;
};

void BM_ThousandTweens(benchmark::State& state) {
  Scene scene;
  Tweens& tweens = Tweens::Of(scene);
  std::vector<MovingPart> parts;
  parts.reserve(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    parts.emplace_back(tweens, scene.CreateObject("Part").Node(), i);
    parts.back().Start();
  }
  bench::StepSteadyFrames(state, scene, kWarmUpFrames);
}
BENCHMARK(BM_ThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
