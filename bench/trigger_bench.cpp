// Trigger detection on a busy shop floor: a thousand volumes, boxes and spheres, each touching a
// few others, half of them sliding back and forth every physics step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "steady_frames.h"
#include "platform/core/scene.h"
#include "platform/triggers/trigger_volume.h"

namespace larkspin {
namespace {

constexpr int kVolumes = 1000;
constexpr float kFloorWidth = 24.0f;
constexpr float kFloorDepth = 16.0f;
constexpr float kShelfHeight = 1.2f;
constexpr int kWarmUpFrames = 300;

// Slides its object to and fro along a line through where it was placed.
class Slider : public Component {
 public:
  Slider(Vec3 home, Vec3 reach, float speed) : home_(home), reach_(reach), speed_(speed) {}
  void OnFixedUpdate() override {
    phase_ += speed_ * GetScene().DeltaTime();
    Node().SetLocalPosition(home_ + reach_ * std::sin(phase_));
  }

 private:
  Vec3 home_;
  Vec3 reach_;
  float speed_;
  float phase_ = 0.0f;
};

void FillShopFloor(Scene& scene) {
  Random& random = scene.GetRandom();
  for (int i = 0; i < kVolumes; ++i) {
    SceneObject& object = scene.CreateObject("Item");
    const Vec3 home(random.Range(0.0f, kFloorWidth), random.Range(0.0f, kShelfHeight),
                    random.Range(0.0f, kFloorDepth));
    object.Node().SetLocalPosition(home);
    object.Node().SetLocalEulerAngles({0.0f, random.Range(0.0f, 360.0f), 0.0f});
    auto& volume = object.AddComponent<TriggerVolume>();
    if (i % 2 == 0) {
      volume.size = {random.Range(0.4f, 0.9f), random.Range(0.3f, 0.6f), random.Range(0.4f, 0.9f)};
    } else {
      volume.shape = TriggerShape::Sphere;
      volume.radius = random.Range(0.2f, 0.4f);
    }
    if (i % 4 < 2) {
      const Vec3 reach(random.Range(-0.5f, 0.5f), 0.0f, random.Range(-0.5f, 0.5f));
      object.AddComponent<Slider>(home, reach, random.Range(1.0f, 3.0f));
    }
  }
}

void BM_TriggerShopFloor(benchmark::State& state) {
  Scene scene;
  FillShopFloor(scene);
  bench::StepSteadyFrames(state, scene, kWarmUpFrames);
  state.counters["pairs"] = static_cast<double>(scene.Triggers().PairCount());
}
BENCHMARK(BM_TriggerShopFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
