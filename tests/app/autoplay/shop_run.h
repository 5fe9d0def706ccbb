#pragma once
// The game as the headless program runs it, on a store the test keeps: the build list from the
// loading scene, read inline, frames of 1/60 s, Play tapped at the shop's first frame, and the
// autoplay playing when asked. A second ShopRun on the same store is the game started again.

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "app/autoplay/auto_player.h"
#include "app/headless_options.h"
#include "app/inline_work.h"
#include "app/play_button.h"
#include "catalog/game_components.h"
#include "heap_allocations.h"
#include "platform/core/scene.h"
#include "platform/core/scene_manager.h"
#include "platform/services/services.h"
#include "ui/build_list_order.h"

namespace larkspin::test {

// Counts the customers served at each kind of table, from the game's own reports.
class ServedCounter final : public EventReporter {
 public:
  void Report(std::string_view kind, std::initializer_list<EventField> fields) override {
    if (kind != "customer_served") return;
    for (const EventField& field : fields) {
      if (field.name != "table") continue;
      if (const auto* table = std::get_if<std::string_view>(&field.value)) ++served[std::string(*table)];
    }
  }

  std::map<std::string, int> served;
};

class ShopRun {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit ShopRun(Preferences& store, EventReporter* events = nullptr, std::uint64_t seed = kDefaultSeed)
      : services_(owned_.Get()), manager_(DefaultBuildList(), services_, seed, &work_) {
    RegisterGameComponents();
    services_.preferences = &store;
    services_.events = events;
    manager_.LoadScene(kLoadingScene);
  }

  // Steps until `done` answers true between two frames, or `seconds` of game time have passed;
  // answers the game seconds played so far.
  double Play(double seconds, bool autoplay, const std::function<bool(Scene&)>& done = {}) {
    for (const double end = time_ + seconds; time_ < end; time_ += kFrame) {
      Scene& scene = *manager_.Current();
      if (done && done(scene)) break;
      if (!playPressed_ && manager_.CurrentIndex() == kGameScene) {
        PressPlay(scene);
        playPressed_ = true;
      }
      if (autoplay) {
        const std::size_t before = heap::HeapAllocations();
        autoPlayer_.Update(scene);
        if (time_ >= countAllocationsFrom_) autoplayAllocations_ += heap::HeapAllocations() - before;
      }
      const std::size_t before = heap::HeapAllocations();
      manager_.Step(kFrame);
      if (time_ >= countAllocationsFrom_) stepAllocations_ += heap::HeapAllocations() - before;
    }
    return time_;
  }

  // Heap allocations made from game time `time` on: by the autoplay, and by the scenes' frames.
  void CountAutoplayAllocationsFrom(double time) { countAllocationsFrom_ = time; }
  std::size_t AutoplayAllocations() const { return autoplayAllocations_; }
  std::size_t StepAllocations() const { return stepAllocations_; }

  Scene& Current() { return *manager_.Current(); }
  bool InShop() const { return manager_.CurrentIndex() == kGameScene; }

 private:
  OwnedServices owned_;
  Services services_;
  InlineWork work_;
  SceneManager manager_;
  AutoPlayer autoPlayer_;
  bool playPressed_ = false;
  double time_ = 0.0;
  double countAllocationsFrom_ = std::numeric_limits<double>::infinity();
  std::size_t autoplayAllocations_ = 0;
  std::size_t stepAllocations_ = 0;
};

}  // namespace larkspin::test
