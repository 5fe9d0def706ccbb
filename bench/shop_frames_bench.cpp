// The shop's frame step in busy play, through the same scene manager and services as the
// headless game. The real shop: every unlock bought, the autoplay at the stick, customers coming
// and going, its progress in the store on disk as the game keeps it, or in memory. Its measured
// frames come at the frame rate, as in play: a run faster than real time is held back to the
// disk's pace by design, which is not what a player's frame waits for. The scaled
// shops: 1, 10 and 100 shops' worth of floor, couriers and customers in one scene (see
// scaled_shop.h), their progress in memory, so that the figures are the frame's own work. Each
// settles for a while, then each iteration is one frame.
//
// With LARKSPIN_BENCH_ALLOC_SITES set, the call stacks of the measured frames' allocations are
// written to stderr.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "courier.h"
#include "frame_timing.h"
#include "heap_allocations.h"
#include "platform/storage/memory_preferences.h"
#include "scaled_shop.h"
#include "shop_session.h"

namespace larkspin {
namespace {

constexpr int kSettleFrames = 60 * 60;
constexpr int kPlayedFrames = 60 * 60;
constexpr int kMeasuredFrames = 20 * 60;
constexpr int kScaledSettleFrames = 30 * 60;
constexpr int kScaledMeasuredFrames = 10 * 60;

// After the settling: `playedFrames` as fast as they go, then the timed frames, one an
// iteration, each after `beforeFrame`, which runs outside its time. The heap allocations are
// counted over both.
template <class BeforeFrame, class Frame>
void MeasureFrames(benchmark::State& state, bench::ShopSession& shop, int playedFrames, int measuredFrames,
                   BeforeFrame beforeFrame, Frame frame) {
  if (!shop.Playing()) {
    state.SkipWithError("the shop never started");
    return;
  }
  const bool recordSites = std::getenv("LARKSPIN_BENCH_ALLOC_SITES") != nullptr;
  bench::FrameTiming timing(static_cast<std::size_t>(measuredFrames));
  heap::RecordCallSites(recordSites);
  const std::size_t allocationsBefore = heap::HeapAllocations();
  for (int i = 0; i < playedFrames; ++i) frame();
  for (auto _ : state) {
    beforeFrame();
    timing.Time(frame);
  }
  const std::size_t allocations = heap::HeapAllocations() - allocationsBefore;
  heap::RecordCallSites(false);
  if (recordSites) heap::PrintCallSites(STDERR_FILENO);
  timing.Report(state);
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocations) / static_cast<double>(playedFrames + measuredFrames);
  state.counters["objects"] = static_cast<double>(shop.Current().ObjectCount());
  state.counters["volumes"] = static_cast<double>(shop.Current().Triggers().VolumeCount());
}

// Every unlock bought and a minute of play to settle, a minute of play as fast as it goes; then
// one frame every 1/60 s of wall time, as in play.
void MeasureShop(benchmark::State& state, std::unique_ptr<Preferences> preferences) {
  bench::FinishChain(*preferences, bench::UnlockSpotCount(bench::ReadShopScene()));
  bench::ShopSession shop(std::filesystem::path(LARKSPIN_ASSETS_DIR) / "scenes" / "shop.json",
                          std::move(preferences), true);
  for (int i = 0; i < kSettleFrames; ++i) shop.Step();
  const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(bench::ShopSession::kFrameTime));
  std::chrono::steady_clock::time_point nextFrame{};
  MeasureFrames(state, shop, kPlayedFrames, kMeasuredFrames, [&] {
    if (nextFrame == std::chrono::steady_clock::time_point{}) nextFrame = std::chrono::steady_clock::now();
    std::this_thread::sleep_until(nextFrame);
    nextFrame = std::max(nextFrame + frameTime, std::chrono::steady_clock::now());
  }, [&shop] { shop.Step(); });
}

// As the game runs: every change of the progress is written to the store on disk at once.
void BM_ShopFrame(benchmark::State& state) { MeasureShop(state, bench::FreshStoreOnDisk("shop")); }
// The same without the disk.
void BM_ShopFrameStoreInMemory(benchmark::State& state) {
  MeasureShop(state, std::make_unique<MemoryPreferences>());
}
BENCHMARK(BM_ShopFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopFrameStoreInMemory)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_ScaledShopFrame(benchmark::State& state) {
  const nlohmann::json original = bench::ReadShopScene();
  const bench::ScaledShop scaled = bench::ScaleShop(original, static_cast<int>(state.range(0)));
  const std::filesystem::path scene =
      bench::WriteScene(scaled.scene, "shop_x" + std::to_string(state.range(0)));
  auto preferences = std::make_unique<MemoryPreferences>();
  bench::FinishChain(*preferences, bench::UnlockSpotCount(original));
  bench::ShopSession shop(scene, std::move(preferences), false);
  shop.Step();  // the shop opens
  std::vector<bench::Courier> couriers;
  for (std::size_t k = 0; k < scaled.couriers.size(); ++k) {
    SceneObject* body = shop.Current().Find(scaled.couriers[k]);
    std::vector<const SceneNode*> stops;
    for (const std::string& stop : scaled.routes[k])
      if (const SceneObject* place = shop.Current().Find(stop)) stops.push_back(&place->Node());
    if (body) couriers.emplace_back(body->Node(), std::move(stops));
  }
  const auto frame = [&] {
    for (bench::Courier& courier : couriers) courier.Advance(bench::ShopSession::kFrameTime);
    shop.Step();
  };
  for (int i = 0; i < kScaledSettleFrames; ++i) frame();
  MeasureFrames(state, shop, 0, kScaledMeasuredFrames, [] {}, frame);
  state.counters["shops"] = static_cast<double>(couriers.size());
}
BENCHMARK(BM_ScaledShopFrame)->Arg(1)->Arg(10)->Arg(100)->Iterations(kScaledMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace larkspin
